import { useCallback, useEffect, useRef, useState } from 'react';

export const TILE_FLASH_MS = 140;

/** Marks a tile for a moment so that a key press shows on screen. */
export function useTileFlash() {
  const [flashed, setFlashed] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const flash = useCallback((key: string) => {
    if (timer.current) clearTimeout(timer.current);
    setFlashed(key);
    timer.current = setTimeout(() => {
      timer.current = null;
      setFlashed(null);
    }, TILE_FLASH_MS);
  }, []);

  useEffect(
    () => () => {
      if (timer.current) clearTimeout(timer.current);
    },
    [],
  );

  return { flashed, flash };
}
