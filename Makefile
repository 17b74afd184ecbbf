# Top-level entry points. Every target installs the Debian packages the build
# needs when they are missing, so a fresh Debian 12 machine can run them as is.

BUILD      ?= build
ASAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?=
# The Windows programs, cross-built with MinGW-w64 and tested under Wine.
WINDOWS_BUILD ?= build-windows
# The Debian package's own build: the XScreenSaver layout under /usr.
DEB_BUILD  ?= build-deb
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all release run test test-sanitize deb fuzz bench format deps deps-windows windows test-windows clean

all: release

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

release: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: release
	@tools/run-saver.sh $(BUILD)/bin

test: release
	tools/with-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# $(BUILD)/pelandra_<version>_amd64.deb, built with Debian's hardening flags
# (dpkg-buildflags) in a build of its own and packed by CPack
# (cmake/DebianPackage.cmake).
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DPELANDRA_LAYOUT=xscreensaver -DCMAKE_INSTALL_PREFIX=/usr \
		"-DCMAKE_C_FLAGS=$$($(DEB_FLAGS) CFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
		"-DCMAKE_CXX_FLAGS=$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS)
	rm -f $(DEB_BUILD)/pelandra_*.deb
	cd $(DEB_BUILD) && cpack
	mkdir -p $(BUILD)
	cp $(DEB_BUILD)/pelandra_*_amd64.deb $(BUILD)/

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELANDRA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
		tools/with-xvfb.sh ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE nosanitize

# The fuzz targets (fuzz/), built with clang, libFuzzer and the sanitizers in
# their own build folder, each run for FUZZ_SECONDS; FUZZ_TARGETS names only some.
fuzz: deps
	@tools/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=Debug -DPELANDRA_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) --target pelandra_fuzzers -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_TARGETS)

deps-windows:
	@tools/install-deps.sh windows

# The Windows program folder in $(WINDOWS_BUILD)/bin/ (pelandra.scr,
# pelandrasend.exe, pelandra.ini, the asset folder) and its zip file.
# The tests come along once make test-windows has built GoogleTest for them.
WINDOWS_GTEST = $(WINDOWS_BUILD)/googletest
windows: deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
		$(if $(wildcard $(WINDOWS_GTEST)/lib/cmake/GTest/GTestConfig.cmake),-DBUILD_TESTING=ON \
		-DCMAKE_PREFIX_PATH=$(abspath $(WINDOWS_GTEST)),-DBUILD_TESTING=OFF)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows tests under Wine, in a private prefix and on a private Xvfb.
test-windows: deps-windows
	tools/wine/test-windows.sh $(WINDOWS_BUILD) $(JOBS)

# The Windows build brings the frame's run on Wine's drawing services.
bench: release windows
	tools/with-xvfb.sh tools/run-benchmarks.sh $(BUILD)/bin $(WINDOWS_BUILD)

# Applies the house format (.clang-format) to every C++ file of ours.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) $(DEB_BUILD)
