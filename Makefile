# Thin wrappers around CMake; each target installs missing packages first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 600
ARGS ?=

.PHONY: run test cluster cluster-test cluster-bench read-bench bench bench-window soak package fuzz deps release-build test-build fuzz-build clean assets

deps:
	@scripts/install-deps

release-build: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

test-build: deps
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DSR_SANITIZE=ON -DSR_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# The fuzz targets: clang and libFuzzer, in a build of their own.
fuzz-build: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DSR_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# With a display the game opens its window; without one the marksman plays the campaign headless.
run: release-build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: a display is here, opening the game's window"; \
	  $(RELEASE_DIR)/sniper-rescue $(ARGS); \
	else \
	  echo "make run: no display, the marksman plays the campaign headless"; \
	  $(RELEASE_DIR)/sniper-rescue --headless --autoplay --campaign $(ARGS); \
	fi

test: test-build fuzz-build
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	@cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS)

# PostgreSQL, Redis, three server instances and HAProxy in a temporary folder on loopback:
# the test kills an instance and Redis under load; `make cluster` keeps it up to try, until Ctrl-C.
cluster-test cluster: deps
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DSR_SANITIZE=ON -DSR_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target sniper-rescue-server
	@scripts/cluster $(if $(filter cluster-test,$@),test,run) $(TEST_DIR)/server/sniper-rescue-server

# The same set-up with a Release server: sniper-rescue-load and wrk through HAProxy (figures in bench/README.md).
cluster-bench: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target sniper-rescue-server sniper-rescue-load
	@scripts/cluster bench $(RELEASE_DIR)/server/sniper-rescue-server $(RELEASE_DIR)/server/sniper-rescue-load $(ARGS)

# One SQLite instance with a million players: wrk reads top-100 and around-me beside the bare handler.
read-bench: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target sniper-rescue-server sniper-rescue-load
	@scripts/read-bench $(RELEASE_DIR) $(ARGS)

# The window's frame figures (see bench/README.md).
bench-window: release-build
	@scripts/bench-window $(RELEASE_DIR)/sniper-rescue

bench: release-build
	@$(RELEASE_DIR)/bench/sr-bench

# The backend under load on SQLite and PostgreSQL, loopback only (figures in bench/README.md).
load-bench: release-build
	@scripts/load-bench $(RELEASE_DIR) $(ARGS)

# Long robustness runs: 200 SIGKILLs while the game writes preferences.
soak: release-build
	@scripts/prefs-kill-check $(RELEASE_DIR)/sniper-rescue 200

# A Debian package of the game and its data: build/release/sniper-rescue_VERSION_ARCH.deb
package: release-build
	@cd $(RELEASE_DIR) && cpack -G DEB

# Every fuzz target for FUZZ_SECONDS (make test runs them for seconds).
fuzz: fuzz-build
	@cd $(FUZZ_DIR) && SR_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -V -j $(JOBS) --timeout $$(($(FUZZ_SECONDS) + 300)) \
	  >fuzz-run.log 2>&1; status=$$?; grep -E "executions in|Failed|SUMMARY|tests passed" fuzz-run.log; exit $$status

# The models of data/models/, written again from their sources in assets/ (python3 only).
assets:
	@python3 assets/make_models.py data/models

clean:
	rm -rf build
