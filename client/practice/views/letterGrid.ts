// The rules of the LetterGrid game: tracing a path of neighbouring cells.

export const BOARD_SIZE = 268;
export const CELL_DIAMETER = 44;
export const DEFAULT_GRID_SIZE = 3;
export const DEFAULT_ATTEMPT_LIMIT = 3;

export function cellPitch(size: number, gap: number): number {
  return (BOARD_SIZE - gap * (size - 1)) / size;
}

export function cellCentre(index: number, size: number, gap: number): { x: number; y: number } {
  const pitch = cellPitch(size, gap);
  return {
    x: (index % size) * (pitch + gap) + pitch / 2,
    y: Math.floor(index / size) * (pitch + gap) + pitch / 2,
  };
}

export function areAdjacent(a: number, b: number, size: number): boolean {
  if (a === b) return false;
  return Math.abs((a % size) - (b % size)) <= 1 && Math.abs(Math.floor(a / size) - Math.floor(b / size)) <= 1;
}

/** The path after a tap on `cell`. */
export function tapCell(path: readonly number[], cell: number, size: number): number[] {
  const last = path[path.length - 1];
  if (last === undefined) return [cell];
  if (cell === last) return path.slice(0, -1);
  if (!path.includes(cell) && areAdjacent(last, cell, size)) return [...path, cell];
  return [cell];
}

/** The cell a typed letter picks: one that extends the path, or with no path the first with that letter. */
export function cellForLetter(cells: readonly string[], path: readonly number[], letter: string, size: number): number | null {
  const last = path[path.length - 1];
  for (let index = 0; index < cells.length; index += 1) {
    if ((cells[index] ?? '').toLocaleLowerCase() !== letter) continue;
    if (last === undefined || (!path.includes(index) && areAdjacent(last, index, size))) return index;
  }
  return null;
}

export function wordOfPath(cells: readonly string[], path: readonly number[]): string {
  return path.map((index) => cells[index] ?? '').join('');
}
