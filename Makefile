# Kelvane: `make demo` shows the interactive mode on the bundled examples,
# `make test` builds everything with sanitizers and runs every test, `make lint` runs clang-tidy.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
LINT_BUILD ?= build-lint
GENERATOR := -G Ninja

.PHONY: all build demo test lint deps bench fuzz package format clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKELVANE_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@bash examples/demo.sh $(BUILD)

test: deps
	cmake -S . -B $(TEST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_SANITIZE=ON -DKELVANE_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# clang-tidy over every source with the compile database of a configured (not built) tree.
lint:
	@bash scripts/install-deps.sh lint
	cmake -S . -B $(LINT_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKELVANE_WERROR=ON -DKELVANE_BENCH=ON
	@bash scripts/lint.sh $(LINT_BUILD)

bench:
	@bash scripts/install-deps.sh bench
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKELVANE_TESTS=OFF -DKELVANE_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@bash bench/run.sh build-bench

format:
	find src tests bench -name '*.cc' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(LINT_BUILD) build-bench build-fuzz

fuzz:
	@bash scripts/install-deps.sh fuzz
	@bash scripts/fuzz.sh

package: build
	cd $(BUILD) && cpack -G DEB
