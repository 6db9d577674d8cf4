import { AnimatePresence, motion, type Transition } from 'motion/react';
import type { ReactNode } from 'react';

export interface CenteredOverlayProps {
  visible: boolean;
  onClose: () => void;
  testId: string;
  zIndex: number;
  dimColor: string;
  padding?: number;
  transition?: Transition;
  /** The panel; it stops its own clicks so that only a click on the dimmed ground closes. */
  children: ReactNode;
}

/** A dimmed full-window ground that fades in and out and centres its panel. */
export function CenteredOverlay({ visible, onClose, testId, zIndex, dimColor, padding, transition, children }: CenteredOverlayProps) {
  return (
    <AnimatePresence>
      {visible && (
        <motion.div
          key="overlay"
          data-testid={testId}
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={transition}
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
        </motion.div>
      )}
    </AnimatePresence>
  );
}
