import type { CSSProperties, ReactNode } from 'react';

/**
 * The box a screen draws in; one per window is the page's `main` landmark. The element stays the
 * same either way: a change of element type would remount the routes inside it (and with them the
 * screen kept behind a modal) whenever the learner moves between a tab and another screen.
 */
export function ScreenArea({ landmark, style, children }: { landmark: boolean; style: CSSProperties; children: ReactNode }) {
  return (
    <div role={landmark ? 'main' : undefined} style={style}>
      {children}
    </div>
  );
}
