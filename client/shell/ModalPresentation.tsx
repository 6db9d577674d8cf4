import { useId, useRef, type ReactNode } from 'react';
import { radii, SheetTitleContext, useEscapeKey, useFocusTrap, useReducedMotion, useTheme, useThemeLayout, useWebAnimation, type WebAnimation } from '@/design';

const BACKDROP = 'rgba(0, 0, 0, 0.5)';
const CARD_MAX_WIDTH = 720;
const EDGE = 24;
// Under the window's own drag strip and buttons (900 and up), so the window can still be
// moved, minimised or closed while a modal is open.
const MODAL_LAYER = 800;
const FADE_IN: WebAnimation = { keyframes: [{ opacity: 0 }, { opacity: 1 }], timing: { duration: 180 } };
const RISE: WebAnimation = { keyframes: [{ transform: `translateY(${EDGE}px)` }, { transform: 'none' }], timing: { duration: 220, easing: 'ease-out' } };

export interface ModalPresentationProps {
  onDismiss: () => void;
  children: ReactNode;
}

/**
 * A route shown as a modal: a dimmed backdrop over the screen behind it and a card (a sheet from
 * the bottom on a narrow window) holding the route. A press on the backdrop or Escape dismisses it.
 */
export function ModalPresentation({ onDismiss, children }: ModalPresentationProps) {
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const reducedMotion = useReducedMotion();
  const backdropRef = useRef<HTMLDivElement>(null);
  const cardRef = useRef<HTMLDivElement>(null);
  const pressedOnBackdrop = useRef(false);
  useWebAnimation(backdropRef, reducedMotion ? null : FADE_IN, 'open');
  useWebAnimation(cardRef, reducedMotion ? null : RISE, 'open');

  // Keyboard focus starts on the modal's card and goes back to where it was when the modal closes.
  useFocusTrap(true, cardRef, cardRef);

  // Marked as handled: the main window's own Escape (minimise) must not act on it as well.
  useEscapeKey(true, onDismiss, { skipHandled: true });

  // Named by the title the route marks (`SheetTitle`), as a sheet is.
  const titleId = useId();
  const corner = radii.card;
  return (
    <div
      ref={backdropRef}
      data-testid="modal-backdrop"
      // Only a press that starts and ends on the backdrop dismisses: a text selection dragged
      // out of the card must not close it.
      onPointerDown={(event) => {
        pressedOnBackdrop.current = event.target === event.currentTarget;
      }}
      onClick={(event) => {
        if (pressedOnBackdrop.current && event.target === event.currentTarget) onDismiss();
      }}
      style={{
        position: 'absolute',
        inset: 0,
        zIndex: MODAL_LAYER,
        background: BACKDROP,
        display: 'flex',
        alignItems: isTablet ? 'center' : 'flex-end',
        justifyContent: 'center',
        padding: isTablet ? EDGE : `${EDGE}px 0 0`,
        boxSizing: 'border-box',
      }}
    >
      <div
        ref={cardRef}
        role="dialog"
        aria-modal
        aria-labelledby={titleId}
        tabIndex={-1}
        onClick={(event) => event.stopPropagation()}
        style={{
          ...theme.cardSurface(isTablet ? 5 : 0),
          width: '100%',
          maxWidth: isTablet ? CARD_MAX_WIDTH : undefined,
          maxHeight: '100%',
          overflowY: 'auto',
          boxSizing: 'border-box',
          color: theme.colors.ink,
          fontFamily: theme.fonts.base,
          borderRadius: isTablet ? corner : `${corner}px ${corner}px 0 0`,
          outline: 'none',
        }}
      >
        <SheetTitleContext.Provider value={titleId}>{children}</SheetTitleContext.Provider>
      </div>
    </div>
  );
}
