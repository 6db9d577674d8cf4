/**
 * The word the wide layout's detail panel shows: the learner's selected word while a row has
 * it; else the word the panel already shows, while a row still has it (a search or a filter that
 * keeps it changes nothing there); else the first row's; else none.
 */
export function shownWordId(
  rows: ReadonlyArray<{ id: string }>,
  selectedId: string | null,
  shownBefore: string | null,
): string | null {
  // Looked for with an early end: the panel's word is usually among the first rows (a search
  // that moved the panel moved it to the first row).
  if (selectedId !== null && rows.some((row) => row.id === selectedId)) return selectedId;
  if (shownBefore !== null && rows.some((row) => row.id === shownBefore)) return shownBefore;
  return rows[0]?.id ?? null;
}
