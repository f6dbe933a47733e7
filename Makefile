# Front door: every target installs what it needs, configures and builds.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 10
SOAK_SEED    ?= 1
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The project's own builds treat warnings as errors; a packager's plain CMake run does not.
TEST_FLAGS  = -DBUILD_TESTING=ON -DPW_WERROR=ON

.PHONY: deps test-deps package-deps build build-game build-tests build-asan run check test test-normal \
  test-asan bench demo package fuzz soak clean

# The game's own packages; `test-deps` adds the test and check tools, `package-deps` the
# Debian packaging tools.
deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps test

package-deps:
	@scripts/install-deps package

# A first configure builds the game alone; `make test` switches the tests on in the same folder.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF

$(ASAN_BUILD)/build.ninja: | test-deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) $(TEST_FLAGS) -DPW_SANITIZE=ON -DPW_BENCHMARKS=OFF

# Everything the build folder is configured for (the tests too, once `make test` has run).
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The game and its icons, nothing else.
build-game: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target purrkin-wash purrkin-wash-icon

build-tests: test-deps $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) $(TEST_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: test-deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build-game
	$(BUILD)/purrkin-wash

# Source checks that need no build; `make test` runs them first.
check: test-deps
	scripts/check-layers
	scripts/check-format

# The suite runs twice: a plain build, then AddressSanitizer + UndefinedBehaviorSanitizer.
test: check test-normal test-asan

test-normal: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# libFuzzer on the settings reader and the scenario reader, FUZZ_SECONDS each (clang only here).
fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPW_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Random play under ASan + UBSan for SOAK_MINUTES, checking the play scene's books every frame.
soak: build-asan
	$(ASAN_BUILD)/purrkin-soak --minutes $(SOAK_MINUTES) --seed $(SOAK_SEED)

bench: build-tests
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

demo: build-game
	$(BUILD)/purrkin-wash --headless --autoplay --wave 0

# A .deb of the installed game in $(BUILD) (purrkin-wash_VERSION_ARCH.deb).
package: package-deps build-game
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
