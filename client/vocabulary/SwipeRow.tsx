import { animate, motion, useMotionValue, type PanInfo } from 'motion/react';
import { useCallback, useEffect, useRef, type ReactNode } from 'react';
import { Icon, typography, useTheme } from '@/design';

/** Presses this soon after a swipe closed are the end of that gesture, not a press. */
export const PRESS_AFTER_SWIPE_MS = 120;

export interface SwipeAction {
  key: string;
  label: string;
  icon: string;
  color: string;
  onPress: () => void;
}

export interface SwipeRowProps {
  actions: readonly SwipeAction[];
  /** Total width of the revealed actions. */
  width: number;
  /** Set to close an open swipe from outside (e.g. selection mode ends). */
  closeSignal?: unknown;
  children: (isSwipeBusy: () => boolean) => ReactNode;
}

const SPRING = { type: 'spring', stiffness: 500, damping: 45 } as const;

/** A row that slides left to reveal its actions; presses during and right after a swipe are ignored. */
export function SwipeRow({ actions, width, closeSignal, children }: SwipeRowProps) {
  const theme = useTheme();
  const x = useMotionValue(0);
  const dragging = useRef(false);
  const open = useRef(false);
  const closedAt = useRef(0);

  const close = useCallback(() => {
    if (open.current) closedAt.current = Date.now();
    open.current = false;
    animate(x, 0, SPRING);
  }, [x]);

  useEffect(() => {
    close();
  }, [closeSignal, close]);

  const isSwipeBusy = useCallback(
    () => dragging.current || open.current || Date.now() - closedAt.current < PRESS_AFTER_SWIPE_MS,
    [],
  );

  const onDragEnd = (_: unknown, info: PanInfo) => {
    dragging.current = false;
    closedAt.current = Date.now();
    const shouldOpen = info.offset.x < -width / 3 || info.velocity.x < -500;
    open.current = shouldOpen;
    animate(x, shouldOpen ? -width : 0, SPRING);
  };

  return (
    <div style={{ position: 'relative', overflow: 'hidden' }}>
      <div aria-hidden={false} style={{ position: 'absolute', top: 0, bottom: 0, right: 0, width, display: 'flex' }}>
        {actions.map((action) => (
          <button
            key={action.key}
            type="button"
            data-swipe-action={action.key}
            tabIndex={-1}
            onClick={() => {
              close();
              action.onPress();
            }}
            style={{
              flex: 1,
              minWidth: 0,
              border: 'none',
              cursor: 'pointer',
              backgroundColor: action.color,
              color: theme.inkOn(action.color),
              display: 'flex',
              flexDirection: 'column',
              alignItems: 'center',
              justifyContent: 'center',
              gap: 4,
              fontFamily: theme.fonts.base,
              fontSize: typography.size.micro,
              fontWeight: typography.weight.black,
              letterSpacing: typography.tracking.normal,
              overflow: 'hidden',
            }}
          >
            <Icon name={action.icon} size={16} color={theme.inkOn(action.color)} />
            <span style={{ whiteSpace: 'nowrap', maxWidth: '100%', overflow: 'hidden', textOverflow: 'clip' }}>{action.label}</span>
          </button>
        ))}
      </div>
      <motion.div
        drag="x"
        dragDirectionLock
        dragConstraints={{ left: -width, right: 0 }}
        dragElastic={0}
        dragMomentum={false}
        onDragStart={() => {
          dragging.current = true;
        }}
        onDragEnd={onDragEnd}
        style={{ x, position: 'relative', backgroundColor: theme.colors.background, touchAction: 'pan-y' }}
      >
        {children(isSwipeBusy)}
      </motion.div>
    </div>
  );
}
