# Front door: every target installs what it needs, configures and builds.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 10
SOAK_SEED    ?= 1
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build build-asan run check test test-normal test-asan bench balance demo fuzz soak clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DPW_SANITIZE=ON -DPW_BENCHMARKS=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	$(BUILD)/purrkin-wash

# Source checks that need no build; `make test` runs them first.
check: deps
	scripts/check-layers
	scripts/check-format

# The suite runs twice: a plain build, then AddressSanitizer + UndefinedBehaviorSanitizer.
test: check test-normal test-asan

test-normal: build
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

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# Win rates of the bot's skills on every wave (bench/balance.cpp); BALANCE_ARGS passes options.
balance: build
	$(BUILD)/bench/balance --jobs $(JOBS) $(BALANCE_ARGS)

demo: build
	$(BUILD)/purrkin-wash --headless --autoplay --wave 0

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
