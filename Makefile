# Front door: every target installs what it needs, configures and builds.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
# `make serve-web LAN=1` serves on the machine's LAN address so a phone on the network can play.
LAN        ?=
PORT       ?= 8080
TSAN_BUILD ?= build-tsan
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 10
SOAK_SEED    ?= 1
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The project's own builds treat warnings as errors; a packager's plain CMake run does not.
TEST_FLAGS  = -DBUILD_TESTING=ON -DPW_WERROR=ON

.PHONY: deps test-deps package-deps build build-game build-tests build-asan run check test test-normal \
  test-asan tsan bench bench-flood balance demo package fuzz soak clean web serve-web test-web bench-web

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
	cmake --build $(BUILD) -j $(JOBS) --target purrkin-wash purrkin-wash-icon purrkin-wash-man \
	  purrkin-wash-changelog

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

# The whole suite under ThreadSanitizer (its own build; races inside cairo and Mesa, whose
# worker threads we do not own, are suppressed in scripts/tsan.supp). Slow: not part of `make test`.
tsan: test-deps
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_FLAGS) $(TEST_FLAGS) -DPW_TSAN=ON -DPW_BENCHMARKS=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS="suppressions=$(CURDIR)/scripts/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j $(JOBS)

# libFuzzer on the settings, scenario and option readers, FUZZ_SECONDS each (clang only here).
fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPW_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Random play under ASan + UBSan for SOAK_MINUTES, checking the play scene's books every frame.
# A failing run leaves its input journal beside the report (ASan aborts so that it is flushed).
soak: build-asan
	ASAN_OPTIONS=abort_on_error=1 $(ASAN_BUILD)/purrkin-soak --minutes $(SOAK_MINUTES) \
	  --seed $(SOAK_SEED) --journal $(ASAN_BUILD)/soak-$(SOAK_SEED).journal

# The browser build: build-web/site/ holds the page (index.html, .js, .wasm, .data). The wasm
# libraries are built once into a cache outside the checkout (scripts/wasm-libs).
# Warnings stay warnings there: the browser's compiler sees the desktop-only helpers unused.
web:
	@scripts/install-deps web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DPW_WERROR=OFF -DPW_WASM_PREFIX="$$(scripts/wasm-libs prefix)"
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	node web/serve.js $(WEB_BUILD)/site --port $(PORT) $(if $(LAN),--lan)

# The page's tests alone (`make test` runs them too once the site is built).
test-web: build-tests
	cd $(BUILD) && ctest --output-on-failure -L web

# The browser build's figures beside the desktop's (bench/web_bench.js); needs `make web`.
bench-web: build-tests
	node bench/web_bench.js $(BUILD) $(WEB_BUILD)

# Every benchmark, then each one's figures beside the goals their sources state. Timings are
# noisy on a shared machine, so this is never part of `make test`.
bench: build-tests
	@log=$(BUILD)/bench.log; : > $$log; \
	for b in $(BUILD)/bench/*_bench; do echo "== $$b" | tee -a $$log; $$b 2>&1 | tee -a $$log; done; \
	echo; echo "== figures against their goals"; grep '^goal ' $$log || echo "(no benchmark printed a goal)"

# An input flood against the game in a window (Xvfb + openbox): drawing, memory, SIGTERM.
bench-flood: build-tests
	bench/x11/flood_bench.sh $(BUILD)/purrkin-wash $(BUILD)/bench/x_flood $(BUILD)/bench/libswap_log.so

# Win rates of the bot's skills on every wave (bench/balance.cpp); BALANCE_ARGS passes options.
balance: build-tests
	$(BUILD)/bench/balance --jobs $(JOBS) $(BALANCE_ARGS)

demo: build-game
	$(BUILD)/purrkin-wash --headless --autoplay --wave 0

# A .deb of the installed game in $(BUILD) (purrkin-wash_VERSION_ARCH.deb).
package: package-deps build-game
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(WEB_BUILD)
