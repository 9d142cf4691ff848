# Dosario — top-level commands. `make test` and `make run` do all set-up on a fresh machine.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Developer builds under the sanitizers and the fuzzers, each in a folder of its own; not in CI.
SANITIZE_DIR ?= build-sanitize
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test run bench format clean sanitize tsan fuzz clang-check

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The build's own time is printed before the tests run, so that a slower build shows up.
test: configure
	@start=$$(date +%s); cmake --build $(BUILD_DIR) -j $(JOBS) || exit 1; \
	echo "make test: build took $$(( $$(date +%s) - start )) s with $(JOBS) jobs"
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

run: build
	@scripts/run-local $(BUILD_DIR)

bench: build
	@scripts/run-bench $(BUILD_DIR)

sanitize: deps
	@scripts/run-sanitize $(SANITIZE_DIR) $(JOBS)

tsan: deps
	@scripts/run-sanitize --thread $(TSAN_DIR) $(JOBS)

fuzz:
	@scripts/install-deps --fuzz
	@scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

clang-check: build
	@scripts/install-deps --fuzz
	@scripts/check-clang $(BUILD_DIR) $(JOBS)

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR)
