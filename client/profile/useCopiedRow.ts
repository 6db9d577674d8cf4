import { useCallback, useEffect, useRef, useState } from 'react';

export type CopiedRow = 'email' | 'ip';
export const COPIED_MARK_MS = 1_400;

/**
 * Copies a text and marks its row "Copied" once the clipboard took it. The mark goes after
 * 1.4 s, unless another row was copied since (that row keeps its own mark).
 */
export function useCopiedRow(writeText: (text: string) => Promise<void> = (text) => navigator.clipboard.writeText(text)) {
  const [copied, setCopied] = useState<CopiedRow | null>(null);
  const timers = useRef<Array<ReturnType<typeof setTimeout>>>([]);
  useEffect(() => () => timers.current.forEach(clearTimeout), []);

  const copy = useCallback(
    async (row: CopiedRow, text: string) => {
      try {
        await writeText(text);
      } catch {
        return;
      }
      setCopied(row);
      timers.current.push(setTimeout(() => setCopied((shown) => (shown === row ? null : shown)), COPIED_MARK_MS));
    },
    [writeText],
  );
  return { copied, copy };
}
