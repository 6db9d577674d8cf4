import { animate, motion, useDragControls, useMotionValue, type PanInfo } from 'motion/react';
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { contentColumnStyle } from '../theme/layout';
import { useTheme } from '../theme/ThemeProvider';
import { useWindowSize } from '../theme/useWindowSize';
import { useEscapeKey } from './useEscapeKey';
import { SheetTitleContext } from './sheetTitle';
import { useFocusTrap } from './useFocusTrap';

export interface AppBottomSheetProps {
  visible: boolean;
  onClose: () => void;
  topOffset?: number;
  snapPoints?: readonly number[];
  /** Room below the content, in pixels or as a CSS length (one that adds the safe area). */
  bottomInset?: number | string;
  children?: ReactNode;
}

const SHEET_SPRING = { type: 'spring', stiffness: 420, damping: 42 } as const;

/** A downward drag past a quarter of the sheet, or a quick flick, closes it. */
export function sheetDragCloses(offsetY: number, velocityY: number, sheetHeight: number): boolean {
  return offsetY > sheetHeight * 0.25 || velocityY > 800;
}

export function AppBottomSheet({
  visible,
  onClose,
  topOffset = 0,
  snapPoints,
  bottomInset = 0,
  children,
}: AppBottomSheetProps) {
  const theme = useTheme();
  const { width, height: windowHeight } = useWindowSize();
  const [everShown, setEverShown] = useState(visible);
  const sheetHeight = snapPoints?.[0] ?? Math.max(0, windowHeight - topOffset);
  const y = useMotionValue(visible ? 0 : sheetHeight);
  // Drags start on the handle only, so the content keeps its own pointer gestures (sliders, scrolling).
  const dragControls = useDragControls();
  const dialog = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (visible) setEverShown(true);
  }, [visible]);

  useEffect(() => {
    const controls = animate(y, visible ? 0 : sheetHeight, SHEET_SPRING);
    return () => controls.stop();
  }, [visible, sheetHeight, width, y]);

  useEscapeKey(visible, onClose);
  // The sheet itself takes the focus, so its reader starts at its title.
  useFocusTrap(visible, dialog, dialog);
  // Named by the title the content marks (`SectionTitle sheetTitle`, or an element with `useSheetTitleId()`).
  const titleId = useId();

  if (!everShown && !visible) return null;

  const onDragEnd = (_: unknown, info: PanInfo) => {
    if (sheetDragCloses(info.offset.y, info.velocity.y, sheetHeight)) onClose();
    else animate(y, 0, SHEET_SPRING);
  };

  return (
    <div data-testid="bottom-sheet" data-open={visible} style={{ position: 'fixed', inset: 0, zIndex: 1000, pointerEvents: 'none' }}>
      <motion.div
        data-testid="bottom-sheet-backdrop"
        onClick={onClose}
        initial={false}
        animate={{ opacity: visible ? 0.5 : 0 }}
        style={{ position: 'absolute', inset: 0, backgroundColor: '#000000', pointerEvents: visible ? 'auto' : 'none' }}
      />
      <motion.div
        ref={dialog}
        role="dialog"
        aria-modal
        aria-labelledby={titleId}
        tabIndex={-1}
        aria-hidden={!visible}
        inert={!visible}
        drag="y"
        dragControls={dragControls}
        dragListener={false}
        dragConstraints={{ top: 0, bottom: sheetHeight }}
        dragElastic={{ top: 0, bottom: 0.2 }}
        dragMomentum={false}
        onDragEnd={onDragEnd}
        style={{
          y,
          position: 'absolute',
          left: 0,
          right: 0,
          bottom: 0,
          height: sheetHeight,
          display: 'flex',
          flexDirection: 'column',
          backgroundColor: theme.colors.background,
          borderTopLeftRadius: 26,
          borderTopRightRadius: 26,
          border: `1px solid ${theme.colors.borderFaint}`,
          borderBottom: 'none',
          pointerEvents: visible ? 'auto' : 'none',
          boxSizing: 'border-box',
        }}
      >
        <div
          data-testid="bottom-sheet-handle"
          onPointerDown={(event) => dragControls.start(event)}
          style={{ display: 'flex', justifyContent: 'center', paddingTop: 10, paddingBottom: 8, cursor: 'grab', touchAction: 'none' }}
        >
          <div style={{ width: 48, height: 5, borderRadius: 3, backgroundColor: theme.colors.inkFaint }} />
        </div>
        <div style={{ flex: 1, minHeight: 0, overflowY: 'auto', display: 'flex', flexDirection: 'column' }}>
          <div style={{ ...contentColumnStyle, flexGrow: 1, paddingBottom: bottomInset, boxSizing: 'border-box' }}>
            <SheetTitleContext.Provider value={titleId}>{children}</SheetTitleContext.Provider>
          </div>
        </div>
      </motion.div>
    </div>
  );
}
