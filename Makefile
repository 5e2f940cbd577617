# Thin wrapper over CMake. `make run` installs, builds and starts Quillet;
# `make test` installs, builds with the sanitizers and runs every test (replaying the fuzz
# findings; line tables only, -g1, which keeps the sanitizers' stack traces readable and halves
# the compile time of full debug information); `make fuzz-smoke` gives each fuzz target a short
# run; `make fuzz` runs each for FUZZ_SECONDS (see fuzz/README.md).
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 15

.PHONY: deps run glimmet build test bench clean fuzz-build fuzz fuzz-smoke

deps:
	scripts/install-deps

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFORMULANT_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	build/release/quillet/quillet

glimmet: build
	build/release/glimmet/app/glimmet

# TEST_FUZZ_SMOKE=1 adds the fuzz targets' short runs (fuzz-smoke) to the test command; off
# until their clang build fits the command's time on two cores.
TEST_FUZZ_SMOKE ?= 0

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFORMULANT_SANITIZE=ON -DFORMULANT_TESTS=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@if [ "$(TEST_FUZZ_SMOKE)" = 1 ]; then $(MAKE) fuzz-smoke; fi

# A short run of every fuzz target on its seeds (a second, clang build of the libraries). Kept
# out of `make test` until it fits the test command's time budget on two cores; the findings
# and seeds are replayed by `make test` itself (FuzzReplay).
fuzz-smoke:
	$(MAKE) fuzz-build FUZZ_BUILD=build/fuzz-smoke FUZZ_OPTIMIZE="-O0 -g0"
	fuzz/run-fuzzers build/fuzz-smoke $(FUZZ_SMOKE_SECONDS) 10

# The fuzz targets, built with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer).
FUZZ_BUILD ?= build/fuzz
FUZZ_OPTIMIZE ?= -O1 -gline-tables-only
fuzz-build: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DFORMULANT_FUZZ=ON \
	  -DFORMULANT_TESTS=OFF -DFORMULANT_FUZZ_OPTIMIZE="$(FUZZ_OPTIMIZE)"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	fuzz/run-fuzzers build/fuzz $(FUZZ_SECONDS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DFORMULANT_TESTS=OFF -DFORMULANT_BENCH=ON
	cmake --build build/bench -j $(JOBS)

clean:
	rm -rf build
