# Thin wrapper over the CMake presets. `make run` and `make test` are the two
# commands a fresh Debian machine needs.
.PHONY: deps build run test test-default test-asan test-fuzz bench clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/default/Tabulet $(ARGS)

test-default: deps
	cmake --preset default
	cmake --build --preset default
	ctest --preset default

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

test-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	ctest --preset fuzz

test: test-default test-asan test-fuzz

bench: build
	scripts/run-bench

clean:
	rm -rf build
