// The context tiles' glyph set is fetched when the tiles first show, not with the home tab's
// first screen: it is about eighty pictures that only these tiles draw.
import { useEffect, useState } from 'react';

let loading: Promise<void> | null = null;
let loaded = false;

/** Fetches and registers the context glyphs once; a failed fetch may be tried again. */
export function loadContextGlyphs(): Promise<void> {
  loading ??= import('./contextGlyphs').then(
    ({ registerContextGlyphs }) => {
      registerContextGlyphs();
      loaded = true;
    },
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/** Whether the context glyphs can be drawn; starts their fetch on first use. */
export function useContextGlyphs(): boolean {
  const [ready, setReady] = useState(loaded);
  useEffect(() => {
    if (ready) return;
    let live = true;
    // Until the set arrives the tiles keep the glyph's room empty; a failed fetch keeps it so.
    loadContextGlyphs().then(
      () => live && setReady(true),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [ready]);
  return ready;
}
