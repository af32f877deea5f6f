# Thin wrapper: the real build is CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_TIME ?= 60
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DRIGDESK_SANITIZE=ON
endif

.PHONY: setup build run test bench fuzz clean

setup:
	./scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p run && cd run && ../$(BUILD)/rigdesk

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 120

# Benchmarks build without sanitizers in a folder of their own and print their figures.
bench: setup
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIGDESK_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	@set -e; for b in $(BUILD)-bench/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; (cd $(BUILD)-bench && QT_QPA_PLATFORM=offscreen "../$$b"); done

# Parsers of outside input under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (clang), each
# run for FUZZ_TIME seconds from its seeds; a finding stops the run and leaves its input in $(BUILD)-fuzz.
fuzz:
	./scripts/setup fuzz
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DRIGDESK_FUZZ=ON -DRIGDESK_TESTS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@set -e; for f in $(BUILD)-fuzz/fuzz/fuzz_*; do [ -x "$$f" ] || continue; n=$$(basename $$f | sed 's/^fuzz_//'); \
	  echo "== $$n ($(FUZZ_TIME) s)"; mkdir -p $(BUILD)-fuzz/corpus/$$n; \
	  [ -d fuzz/seeds/$$n ] && cp -n fuzz/seeds/$$n/* $(BUILD)-fuzz/corpus/$$n/ 2>/dev/null || true; \
	  (cd $(BUILD)-fuzz && QT_QPA_PLATFORM=offscreen ./fuzz/$$(basename $$f) -max_total_time=$(FUZZ_TIME) -print_final_stats=1 corpus/$$n); done

clean:
	rm -rf $(BUILD)
