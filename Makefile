# Thin wrapper over CMake. `make run` installs, builds and starts Quillet;
# `make test` installs, builds with the sanitizers and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps run build test bench clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFORMULANT_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build
	@if [ -x build/release/quillet/quillet ]; then build/release/quillet/quillet; \
	 else echo "Quillet is not built yet: the editor program does not exist in this tree."; fi

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DFORMULANT_SANITIZE=ON -DFORMULANT_TESTS=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DFORMULANT_TESTS=OFF -DFORMULANT_BENCH=ON
	cmake --build build/bench -j $(JOBS)

clean:
	rm -rf build
