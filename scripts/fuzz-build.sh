# Sourced by fuzz.sh and fuzz-campaign.sh: configures the clang build of the libFuzzer
# targets in $build (made absolute) and lists them in $fuzz_targets.
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVANE_SANITIZE=ON -DKELVANE_FUZZ=ON -DKELVANE_TESTS=ON >/dev/null
build=$(cd "$build" && pwd)
fuzz_targets=$(cmake --build "$build" --target help | sed -n 's/^\(fuzz_[a-z_0-9]*\): .*/\1/p')
