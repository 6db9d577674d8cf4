import type { CSSProperties } from 'react';

// Read by screen readers and headings navigation, drawn nowhere: for screens whose look has no title line.
const VISUALLY_HIDDEN: CSSProperties = {
  position: 'absolute',
  width: 1,
  height: 1,
  padding: 0,
  margin: -1,
  overflow: 'hidden',
  clipPath: 'inset(50%)',
  whiteSpace: 'nowrap',
  border: 0,
};

/** The screen's level-one heading, for a screen that draws no title of its own. */
export function ScreenHeading({ children }: { children: string }) {
  return <h1 style={VISUALLY_HIDDEN}>{children}</h1>;
}
