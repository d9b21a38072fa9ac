kvn_add_fuzzer(entries fuzz_entries.cc kvn_resources)
