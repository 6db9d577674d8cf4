// Summarises the JSON lines of chromium.mts and host.py as a Markdown table: for each engine
// and window, the brotli bytes of the scripts and style sheets fetched before the first
// screen (each file compressed at the host's own setting, brotli quality 11), the time from
// page start to the first screen, and what the page had fetched 3 s later.
// usage: tsx bench/bundle/summarize.mts DIST [--files] < lines
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

interface Run {
  firstScreenMs: number | null;
  before: string[];
  all: string[];
  screenShown: boolean;
}

interface Line {
  engine: string;
  window: string;
  runs: Run[];
}

const [dist = 'frontend-dist', ...flags] = process.argv.slice(2);
const listFiles = flags.includes('--files');
const sizes = new Map<string, number>();

function brotliBytes(path: string): number {
  let size = sizes.get(path);
  if (size === undefined) {
    const plain = readFileSync(join(dist, path));
    size = brotliCompressSync(plain, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: plain.length },
    }).length;
    sizes.set(path, size);
  }
  return size;
}

const kb = (bytes: number) => (bytes / 1000).toFixed(1);
const total = (paths: string[]) => [...new Set(paths)].reduce((sum, path) => sum + brotliBytes(path), 0);

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? (sorted[middle] ?? 0) : ((sorted[middle - 1] ?? 0) + (sorted[middle] ?? 0)) / 2;
}

const lines = readFileSync(0, 'utf8')
  .split('\n')
  .filter((line) => line.startsWith('{'))
  .map((line) => JSON.parse(line) as Line);

console.log('| engine | window | JS + CSS before first screen (files / KB brotli) | page start → first screen, p50 ms (min–max) | JS + CSS fetched 3 s later (files / KB brotli) |');
console.log('|---|---|---|---|---|');
for (const line of lines) {
  const times = line.runs.map((run) => run.firstScreenMs ?? Number.NaN);
  const before = line.runs.map((run) => total(run.before));
  const later = line.runs.map((run) => total(run.all));
  const files = (runs: Run[], pick: (run: Run) => string[]) => median(runs.map((run) => new Set(pick(run)).size));
  const wrongScreen = line.runs.some((run) => !run.screenShown) ? ' (expected screen missing in a run)' : '';
  console.log(
    `| ${line.engine} | ${line.window}${wrongScreen} | ${files(line.runs, (run) => run.before)} / ${kb(median(before))} | ` +
      `${median(times).toFixed(0)} (${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)}) | ` +
      `${files(line.runs, (run) => run.all)} / ${kb(median(later))} |`,
  );
}
if (listFiles) {
  for (const line of lines) {
    const first = line.runs[0];
    if (!first) continue;
    console.log(`\n${line.engine}, ${line.window}, before the first screen:`);
    for (const path of [...new Set(first.before)]) console.log(`  ${kb(brotliBytes(path)).padStart(7)} KB  ${path}`);
  }
}
