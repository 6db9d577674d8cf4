# Sourced by the benchmarks that need the stand-in service and the built client: starts both in
# their own process groups and stops them on exit. Needs `set -euo pipefail` in the caller.
bench_pids=()
bench_tmp_home=$(mktemp -d)
stop_bench_servers() {
  for pid in "${bench_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  bench_pids=()
}
trap 'stop_bench_servers; rm -rf "$bench_tmp_home"' EXIT

wait_for() {
  for _ in $(seq 1 120); do curl -fsS -o /dev/null "$1" 2>/dev/null && return 0; sleep 0.5; done
  echo "no answer from $1" >&2
  return 1
}

# usage: start_bench_servers [client build folder]   (frontend-dist by default)
start_bench_servers() {
  setsid env PORT=8787 npm --prefix dev-service start >/dev/null 2>&1 &
  bench_pids+=($!)
  setsid npx vite preview --config client/vite.config.ts --outDir "$(realpath "${1:-frontend-dist}")" \
    --port 4173 --strictPort >/dev/null 2>&1 &
  bench_pids+=($!)
  wait_for http://127.0.0.1:8787/realms/quillo/.well-known/openid-configuration
  wait_for http://127.0.0.1:4173/
}
