import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { cancelAnimations, cubicBezier, playKeyframes } from './webAnimation';

export interface OverlayFade {
  durationMs: number;
  easing: string;
}

/** A slightly shallower curve than the browser's default ease. */
const DEFAULT_FADE: OverlayFade = { durationMs: 300, easing: cubicBezier([0.25, 0.1, 0.35, 1]) };

export interface CenteredOverlayProps {
  visible: boolean;
  onClose: () => void;
  testId: string;
  zIndex: number;
  dimColor: string;
  padding?: number;
  fade?: OverlayFade;
  /** The panel; it stops its own clicks so that only a click on the dimmed ground closes. */
  children: ReactNode;
}

/** A dimmed full-window ground that fades in and out and centres its panel. */
export function CenteredOverlay({ visible, onClose, testId, zIndex, dimColor, padding, fade = DEFAULT_FADE, children }: CenteredOverlayProps) {
  const ground = useRef<HTMLDivElement>(null);
  // Stays true through the fade-out after `visible` turns false.
  const [present, setPresent] = useState(visible);
  const fadingOut = useRef(false);
  const { durationMs, easing } = fade;

  useLayoutEffect(() => {
    const node = ground.current;
    if (visible) setPresent(true);
    if (!node) return undefined;
    // Each fade turns from where the ground is; a new ground starts transparent.
    const current = getComputedStyle(node).opacity;
    cancelAnimations(node);
    if (visible) {
      const from = fadingOut.current ? current : '0';
      fadingOut.current = false;
      void playKeyframes(node, [{ opacity: from }, { opacity: 1 }], { duration: durationMs, easing });
      return undefined;
    }
    let live = true;
    fadingOut.current = true;
    void playKeyframes(node, [{ opacity: current }, { opacity: 0 }], {
      duration: durationMs,
      easing,
      fill: 'forwards',
    }).then((finished) => {
      if (!live || !finished) return;
      fadingOut.current = false;
      setPresent(false);
    });
    return () => {
      live = false;
    };
  }, [visible, durationMs, easing]);

  if (!visible && !present) return null;
  return (
    <div
      ref={ground}
      data-testid={testId}
      onClick={onClose}
      style={{
        position: 'fixed',
        inset: 0,
        zIndex,
        backgroundColor: dimColor,
        padding,
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
      }}
    >
      {children}
    </div>
  );
}
