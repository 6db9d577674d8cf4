import type { CSSProperties, ReactNode } from 'react';

/** The box a screen draws in; one per window is the page's `main` landmark. */
export function ScreenArea({ landmark, style, children }: { landmark: boolean; style: CSSProperties; children: ReactNode }) {
  return landmark ? <main style={style}>{children}</main> : <div style={style}>{children}</div>;
}
