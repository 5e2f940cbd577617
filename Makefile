# Thin wrapper over CMake. `make run` installs, builds and starts Quillet;
# `make test` installs, builds with the sanitizers and runs every test (replaying the fuzz
# findings), then gives each fuzz target its short, repeatable run (fuzz-smoke); `make fuzz`
# runs each for FUZZ_SECONDS (see fuzz/README.md).
# The test build: Ninja, -O0 with line tables only (-g1: the sanitizers' stack traces stay
# readable at a fraction of full debug information's compile time), the libraries the cases
# spend their time in at -O1 (FORMULANT_HOT_OPTIMIZE in CMakeLists.txt), precompiled system headers.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600

# Every build folder is Ninja's; one configured for another generator (an older tree) is
# configured anew.
ninja_folder = @if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then \
	  echo "$(1) was configured for another generator: configuring it anew"; rm -rf $(1); fi

.PHONY: deps run glimmet build test bench clean fuzz-build fuzz fuzz-smoke

deps:
	scripts/install-deps

build: deps
	$(call ninja_folder,build/release)
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMULANT_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	build/release/quillet/quillet

glimmet: build
	build/release/glimmet/app/glimmet

# TEST_FUZZ_SMOKE=0 leaves the fuzz targets' short runs out of the test command.
TEST_FUZZ_SMOKE ?= 1
# Tests run at once: two more than JOBS, for the two long checks on a virtual X server, which
# spend most of their time waiting on the program and the server (they start first).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 2 )))

# The address sanitizer keeps the memory the tests free instead of giving it back to the system
# every few seconds: each page given back costs a system call and a page fault when it is used
# again, a quarter of the deep formulas' tests' time on a virtual machine. It checks the same.
# Options of the caller's ASAN_OPTIONS come after, and win.
TEST_ASAN_OPTIONS ?= allocator_release_to_os_interval_ms=-1

test: deps
	$(call ninja_folder,build/test)
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFORMULANT_SANITIZE=ON -DFORMULANT_TESTS=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="$(TEST_ASAN_OPTIONS):$${ASAN_OPTIONS:-}" \
	  ctest --output-on-failure -j $(TEST_JOBS)
	@if [ "$(TEST_FUZZ_SMOKE)" != 0 ]; then $(MAKE) fuzz-smoke; fi

# A short run of every fuzz target on its seeds and findings, part of `make test`: a second
# build of the fuzz targets and the libraries they need only, by clang at -O0 without debug
# information (the cheapest to compile), then a repeatable run of about 30 s per target: a
# fixed seed (FUZZ_SMOKE_SEED) and a fixed number of inputs (fuzz/run-fuzzers), so that every
# run tries the same inputs and fails only on a fault of the code under test.
# FUZZ_SMOKE_SECONDS caps a target's run on a slow machine (a cut run tries fewer of the same
# inputs; two cores still replay every seed and finding in it). The time-out per input is 30 s: the largest inputs (4 KB of MathML, some four thousand
# atoms, each written, drawn and read back five ways) take up to 15 s at -O0 under the sanitizers,
# and a loaded machine is slower still; a hang still fails the run.
FUZZ_SMOKE_SEED ?= 1
FUZZ_SMOKE_SECONDS ?= 40
fuzz-smoke:
	$(MAKE) fuzz-build FUZZ_BUILD=build/fuzz-smoke FUZZ_OPTIMIZE="-O0 -g0"
	FUZZ_SEED=$(FUZZ_SMOKE_SEED) fuzz/run-fuzzers build/fuzz-smoke $(FUZZ_SMOKE_SECONDS) 30

# The fuzz targets, built with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer).
FUZZ_BUILD ?= build/fuzz
FUZZ_OPTIMIZE ?= -O1 -gline-tables-only
fuzz-build: deps
	$(call ninja_folder,$(FUZZ_BUILD))
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMULANT_FUZZ=ON \
	  -DFORMULANT_TESTS=OFF -DFORMULANT_FUZZ_OPTIMIZE="$(FUZZ_OPTIMIZE)"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	fuzz/run-fuzzers build/fuzz $(FUZZ_SECONDS)

bench: deps
	$(call ninja_folder,build/bench)
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMULANT_TESTS=OFF -DFORMULANT_BENCH=ON
	cmake --build build/bench -j $(JOBS)

clean:
	rm -rf build
