# The two set-up commands of the README are `make run` and `make test`; both install what they need.
# `make run` builds only what changed and only the program; `make test` builds everything.
SHELL := /bin/bash
# Only the steps' own lines: not each command as make runs it, nor its directory lines.
MAKEFLAGS += --no-print-directory
.SILENT:
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

# Every step that runs node, npm or npx finds the Node that scripts/ensure-node.sh chose first:
# the pinned one in .tools/ when the machine's own is too old (without it, the entry is unused).
export PATH := $(CURDIR)/.tools/node/bin:$(PATH)
# npm says nothing of newer npm releases among the steps' lines (nor asks the registry for them).
export NPM_CONFIG_UPDATE_NOTIFIER := false

# What the client's build reads: its folder and the workspace's package files.
CLIENT_SOURCES := $(shell find client -name node_modules -prune -o -type f -print) package.json package-lock.json
CLIENT_BUILD := frontend-dist/index.html

.PHONY: deps client configure app host build run test clean

deps:
	./scripts/install-deps.sh

# A file target: an unchanged client is not built again. A needless build would also rewrite
# every file in frontend-dist, and the host would compress and compile them in once more.
# Two steps, each announced with its time: the type check alone takes a minute and says nothing.
$(CLIENT_BUILD): $(CLIENT_SOURCES) | deps
	./scripts/step.sh "client type check" npm run --silent --workspace client typecheck
	./scripts/step.sh "client bundle" npm run --silent --workspace client bundle
	touch $@

client: $(CLIENT_BUILD)

configure: client
	./scripts/step.sh "host configure" cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_WERROR=ON

# The program alone, without the unit tests. A first build takes minutes (see the README).
app: configure
	./scripts/step.sh "host build: the program" cmake --build $(BUILD_DIR) -j $(JOBS) --target quillo-desktop

host: configure
	./scripts/step.sh "host build: the program and its unit tests" cmake --build $(BUILD_DIR) -j $(JOBS)

build: host

run: app
	./scripts/run-app.sh

# The host is built by the first suite, while the browser suite (which needs only the client)
# already runs beside it.
test: configure
	./scripts/run-tests.sh

clean:
	rm -rf $(BUILD_DIR) frontend-dist
