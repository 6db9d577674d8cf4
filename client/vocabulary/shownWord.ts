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
  let selectedPresent = false;
  let shownPresent = false;
  for (const row of rows) {
    if (row.id === selectedId) selectedPresent = true;
    if (row.id === shownBefore) shownPresent = true;
  }
  if (selectedPresent) return selectedId;
  if (shownPresent) return shownBefore;
  return rows[0]?.id ?? null;
}
