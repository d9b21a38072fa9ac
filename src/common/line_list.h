// The line lists of the system. A plain std::vector<std::string> is the
// insertion-order list (every text goes last, equal texts stay). A sorted list keeps
// ascending byte order (unsigned bytes, a prefix before the longer text, case-sensitive)
// and holds each text once; the lists are loaded in bulk, so they are built sorted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_list.h"

namespace kvn {

// `texts` as a sorted list: byte order, each text once.
std::vector<std::string> SortedUnique(std::vector<std::string> texts);

// SortedUnique(SplitTextLines(text, width)), sorting places in `text` and building a
// string only for each line that stays: for long files, whose lines then also lie in
// memory in list order.
std::vector<std::string> SortedUniqueLines(std::string_view text, std::size_t width);

// The places in `text` (its first 4 GiB; the rest is left out) of the lines
// SplitTextLineViews(text, width) gives, in file order, and of those SortedUniqueLines gives, in
// its order.
std::vector<TextPlace> LinePlaces(std::string_view text, std::size_t width);
std::vector<TextPlace> SortedUniqueLinePlaces(std::string_view text, std::size_t width);

}  // namespace kvn
