# The commands of the README over CMake. Each first installs the Debian
# packages of tools/packages.txt that it needs:
#   make run [ARGS='--print --at 17:55']  the program alone, then starts it
#   make install [PREFIX=/usr/local] [DESTDIR=]  program, manual page and
#                                         bash completion (cmake --install)
#   make test                             every group, everything built and run
#   make check                            the fast tests, build group only
# `make test SANITIZE=1` builds and tests with ASan and UBSan in build-sanitize/;
# WERROR=1 makes warnings errors. PORTABLE=1 builds in build-portable/ with
# the POSIX fallbacks in place of the Linux calls (`make check PORTABLE=1`).
# CLANG=1 builds with clang++ in a folder of its own (build-clang/,
# build-sanitize-clang/, build-portable-clang/). `make help` lists it all.

SANITIZE ?= 0
PORTABLE ?= 0
CLANG ?= 0
ifeq ($(CLANG),1)
compiler := -clang
export CXX := clang++
endif
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize$(compiler)
CMAKE_FLAGS += -DTAKTUHR_SANITIZE=ON
else ifeq ($(PORTABLE),1)
BUILD ?= build-portable$(compiler)
else
BUILD ?= build$(compiler)
endif
# Every build folder this Makefile makes, for `make clean`.
BUILDS := $(foreach b,build build-sanitize build-portable,$(b) $(b)-clang) $(BUILD)
CMAKE_FLAGS += -DTAKTUHR_PORTABLE=$(if $(filter 1,$(PORTABLE)),ON,OFF)
CMAKE_FLAGS += -DTAKTUHR_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)
JOBS ?= $(shell nproc)
# cmake --build runs make again inside; its directory lines are only noise.
MAKEFLAGS += --no-print-directory
PREFIX ?= /usr/local
# Options for the program of `make run`.
ARGS ?=
# Every package group of tools/packages.txt, and those of them that are
# also the CTest label of the tests that need their packages.
ALL_GROUPS := $(shell sed -n 's/^\[\([^]]*\)\].*/\1/p' tools/packages.txt)
TEST_LABELS := $(filter-out build locales,$(ALL_GROUPS))
empty :=
space := $(empty) $(empty)

# What a target needs of tools/packages.txt; building needs the build group
# alone, clang++ the fuzz group beside it.
PACKAGE_GROUPS = build $(if $(compiler),fuzz)
# The groups that tools/ensure-packages left missing, whose tests `make test`
# leaves out.
MISSING = $(BUILD)/missing-package-groups

.PHONY: all deps configure build program run install test check clean help

all: build

help:
	@echo 'make run [ARGS=...]     baut nur das Programm und startet es (mit ARGS)'
	@echo 'make build              baut alles: Programm, Tests, Fuzzing'
	@echo 'make test               baut alles und führt alle Tests aus'
	@echo 'make check              die schnellen Tests, nur mit den Paketen zum Bauen'
	@echo 'make install [PREFIX=/usr/local] [DESTDIR=]  installiert das gebaute Programm'
	@echo 'make package            baut das Debian-Paket in $(BUILD)/'
	@echo 'make bench              die Messwerte (bench/run, etwa drei Minuten)'
	@echo 'make clean              entfernt alle Bauordner'
	@echo 'Schalter: SANITIZE=1 (ASan, UBSan), PORTABLE=1 (nur POSIX), CLANG=1 (clang++),'
	@echo '          WERROR=1 (Warnungen als Fehler), JOBS=n (parallele Aufträge)'

# Build messages go to standard error, so that `make run` puts only the
# program's output on standard output.
deps:
	@mkdir -p $(BUILD)
	@tools/ensure-packages --report $(MISSING) $(PACKAGE_GROUPS) >&2

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) >&2

# The program alone, without the tests and the fuzz build.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target taktuhr >&2

run: program
	@$(BUILD)/app/taktuhr $(ARGS)

# Through CMake's install rules, the one list of what is installed; the
# documents beside the program are built first. Run as root in a user's
# tree that has no build yet, it would leave root's files there: the user
# builds first.
install:
	@if [ "$$(id -u)" -eq 0 ] && [ ! -e $(BUILD)/app/taktuhr ] && [ "$$(ls -nd . | awk '{print $$3}')" -ne 0 ]; then \
	  echo "Noch nichts gebaut: erst als Benutzer \"make\", dann \"sudo make install\"." >&2; \
	  exit 1; \
	fi
	@$(MAKE) program
	@cmake --build $(BUILD) -j $(JOBS) --target taktuhr_doc_files >&2
	@DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)' --strip

# The tests of a group whose packages could not be had are left out and
# named at the end.
test: PACKAGE_GROUPS = $(ALL_GROUPS)
test: build
	@cd $(BUILD) && missing=$$(cat missing-package-groups); \
	  labels=$$(for g in $$missing; do case " $(TEST_LABELS) " in *" $$g "*) printf '%s|' $$g;; esac; done); \
	  status=0; ctest --output-on-failure -j $(JOBS) $${labels:+--label-exclude "$${labels%|}"} || status=$$?; \
	  if [ -n "$$labels" ]; then echo "Übersprungen, weil Pakete fehlen: die Tests der Gruppen $$(echo $${labels%|} | tr '|' ' ')" >&2; fi; \
	  exit $$status

# The fast tests for the edit-compile loop, with the build packages alone:
# everything but the tests that need another group of packages (the
# end-to-end runs in a real terminal, the fuzzing, the manual page and the
# Debian package); the locale tests skip without their package.
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude '$(subst $(space),|,$(TEST_LABELS))'

clean:
	rm -rf $(BUILDS)

# `make package` builds the Debian package $(BUILD)/taktuhr_<version>_<arch>.deb.
.PHONY: package
package: PACKAGE_GROUPS = build package
package: build
	@cmake --build $(BUILD) --target package

# `make bench`: the benchmark table of bench/run (about three minutes).
.PHONY: bench
bench: PACKAGE_GROUPS = build e2e
bench: build
	@bench/run $(BUILD)/app/taktuhr
