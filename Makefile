# Thin wrapper: the real build is CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DRIGDESK_SANITIZE=ON
endif

.PHONY: setup build run test bench bench-build fuzz fuzz-build clean

setup:
	./scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p run && cd run && ../$(BUILD)/rigdesk

# The slowest tests are listed at the end, with the processor time each used (noted by the test launcher).
test: build
	mkdir -p $(BUILD)/Testing && rm -f $(BUILD)/Testing/test_times.txt
	cd $(BUILD) && status=0; RIGDESK_TEST_TIMES=$(abspath $(BUILD))/Testing/test_times.txt \
		QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 120 || status=$$?; \
		$(CURDIR)/scripts/slowest_tests . ; \
		[ $$status -eq 0 ] || { $(CURDIR)/scripts/print_failed_tests . ; exit 1; }

# Benchmarks build without sanitizers in a folder of their own and print their figures.
bench-build: setup
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIGDESK_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks

bench: bench-build
	@set -e; for b in $(BUILD)-bench/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; (cd $(BUILD)-bench && QT_QPA_PLATFORM=offscreen "../$$b"); done

# Parsers of outside input under libFuzzer (clang, ASan+UBSan), each for FUZZ_SECONDS. Leaks inside the
# system libraries the toolkit loads (not ours) are suppressed as in the tests.
FUZZ_SECONDS ?= 60
FUZZ_LSAN ?= suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
fuzz-build: setup
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DRIGDESK_FUZZ=ON -DRIGDESK_TESTS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	@set -e; for f in $(BUILD)-fuzz/fuzz/fuzz_*; do [ -x "$$f" ] || continue; n=$$(basename $$f); echo "== $$n"; \
	  mkdir -p $(BUILD)-fuzz/corpus/$$n; s=fuzz/seeds/$${n#fuzz_}; [ -d $$s ] && cp -n $$s/* $(BUILD)-fuzz/corpus/$$n/ 2>/dev/null; \
	  LSAN_OPTIONS="$(FUZZ_LSAN)" "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(BUILD)-fuzz/corpus/$$n; done

clean:
	rm -rf $(BUILD)
