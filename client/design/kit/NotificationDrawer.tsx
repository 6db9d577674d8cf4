import { animate, motion, useMotionValue } from 'motion/react';
import { useEffect, useRef, useState, type PointerEvent, type ReactNode } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { useEscapeKey } from './useEscapeKey';
import { useFocusTrap } from './useFocusTrap';

/** Read once at start: the drawer keeps its geometry while the window is resized. */
let startWidth: number | undefined;
function windowWidthAtStart(): number {
  if (startWidth === undefined) startWidth = typeof window === 'undefined' ? 0 : window.innerWidth;
  return startWidth;
}

const DRAG_START_DISTANCE = 10;
const CLOSE_SHARE = 0.2;

/** A swipe released beyond a fifth of the window closes the drawer; a shorter one springs back. */
export function drawerReleaseCloses(dragDistance: number, windowWidth: number): boolean {
  return dragDistance > CLOSE_SHARE * windowWidth;
}

export interface NotificationDrawerProps {
  visible: boolean;
  onClose: () => void;
  /** The screen reader's way out: a button only it reaches, named in the learner's language. */
  backLabel: string;
  /** The drawer's name for screen readers. */
  label: string;
  panelWidth?: number;
  children?: ReactNode;
}

export function NotificationDrawer({ visible, onClose, backLabel, label, panelWidth, children }: NotificationDrawerProps) {
  const theme = useTheme();
  const W = windowWidthAtStart();
  const [mounted, setMounted] = useState(visible);
  const x = useMotionValue(visible ? 0 : W);
  const gesture = useRef<{ startX: number; dragging: boolean } | null>(null);
  const panel = useRef<HTMLDivElement>(null);
  const [backFocused, setBackFocused] = useState(false);
  useEscapeKey(visible, onClose);
  // The panel itself takes the focus, so its reader starts at the top of the inbox.
  useFocusTrap(visible && mounted, panel, panel);

  useEffect(() => {
    if (visible) setMounted(true);
    const controls = animate(x, visible ? 0 : W, {
      duration: 0.35,
      onComplete: () => {
        if (!visible) setMounted(false);
      },
    });
    return () => controls.stop();
  }, [visible, W, x]);

  if (!mounted) return null;

  const onPointerDown = (event: PointerEvent) => {
    gesture.current = { startX: event.clientX, dragging: false };
  };
  const onPointerMove = (event: PointerEvent) => {
    const g = gesture.current;
    if (!g) return;
    const dx = event.clientX - g.startX;
    if (!g.dragging && dx > DRAG_START_DISTANCE) {
      g.dragging = true;
      event.currentTarget.setPointerCapture?.(event.pointerId);
    }
    if (g.dragging) x.set(Math.max(dx, 0));
  };
  const onPointerEnd = (event: PointerEvent) => {
    const g = gesture.current;
    gesture.current = null;
    if (!g?.dragging) return;
    if (drawerReleaseCloses(event.clientX - g.startX, W)) {
      animate(x, W, { duration: 0.2, onComplete: onClose });
    } else {
      animate(x, 0, { type: 'spring', stiffness: 400, damping: 36 });
    }
  };

  return (
    <div style={{ position: 'fixed', inset: 0, zIndex: 900, pointerEvents: visible ? 'auto' : 'none' }}>
      {visible && (
        <div
          data-testid="drawer-backdrop"
          onClick={onClose}
          style={{ position: 'absolute', inset: 0, backgroundColor: 'rgba(13,13,13,0.7)' }}
        />
      )}
      <motion.div
        ref={panel}
        data-testid="notification-drawer"
        role="dialog"
        aria-modal
        aria-label={label}
        tabIndex={-1}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerEnd}
        onPointerCancel={onPointerEnd}
        style={{
          x,
          position: 'absolute',
          top: 0,
          bottom: 0,
          right: 0,
          width: panelWidth ?? (2 * W) / 2.85,
          backgroundColor: theme.colors.background,
          display: 'flex',
          flexDirection: 'column',
          touchAction: 'pan-y',
        }}
      >
        <button
          type="button"
          onClick={onClose}
          onFocus={() => setBackFocused(true)}
          onBlur={() => setBackFocused(false)}
          // Out of sight until the keyboard reaches it, then drawn where its focus can be seen.
          style={
            backFocused
              ? {
                  position: 'absolute',
                  top: 12,
                  left: 12,
                  zIndex: 1,
                  padding: '6px 12px',
                  border: `1px solid ${theme.colors.ink}`,
                  borderRadius: 8,
                  backgroundColor: theme.colors.background,
                  color: theme.colors.ink,
                  fontFamily: theme.fonts.base,
                  fontSize: 14,
                }
              : { position: 'absolute', width: 1, height: 1, overflow: 'hidden', clip: 'rect(0 0 0 0)', border: 0, padding: 0 }
          }
        >
          {backLabel}
        </button>
        <div style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' }}>{children}</div>
      </motion.div>
    </div>
  );
}
