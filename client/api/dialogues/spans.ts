import type { DialogueSpan } from './types';

/**
 * The spans that can be drawn on a text: offsets inside it (0 ≤ start < end ≤ length, in
 * UTF-16 code units, as the service counts them), sorted by start, and a span that starts
 * before the previous kept one ends dropped. Every screen that draws spans goes through here,
 * so a bad offset from the service is skipped the same way everywhere.
 */
export function validSpans<T extends DialogueSpan>(text: string, spans: readonly T[] | null | undefined): T[] {
  const inRange = (spans ?? []).filter(
    (span) =>
      Number.isInteger(span.start) &&
      Number.isInteger(span.end) &&
      span.start >= 0 &&
      span.start < span.end &&
      span.end <= text.length,
  );
  const sorted = [...inRange].sort((a, b) => a.start - b.start);
  const kept: T[] = [];
  for (const span of sorted) {
    const previous = kept.at(-1);
    if (previous && span.start < previous.end) continue;
    kept.push(span);
  }
  return kept;
}

export interface TextPiece<T extends DialogueSpan> {
  text: string;
  span: T | null;
}

/** The text cut into plain pieces and span pieces, in order; empty plain pieces are left out. */
export function splitBySpans<T extends DialogueSpan>(text: string, spans: readonly T[] | null | undefined): TextPiece<T>[] {
  const pieces: TextPiece<T>[] = [];
  let at = 0;
  for (const span of validSpans(text, spans)) {
    if (span.start > at) pieces.push({ text: text.slice(at, span.start), span: null });
    pieces.push({ text: text.slice(span.start, span.end), span });
    at = span.end;
  }
  if (at < text.length) pieces.push({ text: text.slice(at), span: null });
  return pieces;
}

export interface SavedItemUse {
  kind: DialogueSpan['kind'];
  refId: string;
  surface: string;
}

/** The saved words and phrases of a dialogue in order of first use, each once. */
export function savedItemsOf(turns: ReadonlyArray<{ text: string; spans: readonly DialogueSpan[] }>): SavedItemUse[] {
  const seen = new Set<string>();
  const items: SavedItemUse[] = [];
  for (const turn of turns) {
    for (const span of validSpans(turn.text, turn.spans)) {
      if (seen.has(span.refId)) continue;
      seen.add(span.refId);
      items.push({ kind: span.kind, refId: span.refId, surface: turn.text.slice(span.start, span.end) });
    }
  }
  return items;
}
