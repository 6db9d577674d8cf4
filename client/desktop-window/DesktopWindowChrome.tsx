import { useCallback, useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon, useTheme } from '@/design';
import {
  closeWindow,
  hideCapturePanelWindow,
  isCapturePanelWindow,
  isDesktopShell,
  minimizeWindow,
  setWindowFullscreen,
  startWindowDrag,
  usePointerOverApp,
} from '@/desktop';
import { isEscapeConsumed, isEscapeKey } from './escape';
import { runMainWindowEscape } from './windowEscape';

/** Height that content keeps free at the top of the main window, under the window buttons. */
export const DESKTOP_CHROME_CLEARANCE = 40;

const DRAG_STRIP_HEIGHT = 22;
const DRAG_STRIP_RIGHT_GAP = 140;
const BUTTON_WIDTH = 26;
const BUTTON_HEIGHT = 22;
const BUTTON_SHADE = 0.62;
const FADE_MS = 160;

/** The window is transparent: black shows around the content only while in full screen. */
function paintFullScreenBackground(on: boolean): void {
  const color = on ? '#000' : 'transparent';
  document.documentElement.style.background = color;
  document.body.style.background = color;
}

interface ChromeButtonProps {
  label: string;
  fill: string;
  onPress: () => void;
  children: ReactNode;
}

function ChromeButton({ label, fill, onPress, children }: ChromeButtonProps) {
  const theme = useTheme();
  const style: CSSProperties = {
    width: BUTTON_WIDTH,
    height: BUTTON_HEIGHT,
    borderRadius: 7,
    border: 'none',
    padding: 0,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    background: fill,
    ['--quillo-raise' as string]: `0 2px 0 ${theme.shade(fill, BUTTON_SHADE)}`,
    boxShadow: 'var(--quillo-raise)',
    cursor: 'pointer',
  };
  return (
    // The screen scrolls beneath the buttons: their rings take a ground of their own.
    <button type="button" aria-label={label} title={label} data-focus-ring="grounded" style={style} onClick={onPress}>
      {children}
    </button>
  );
}

function MainWindowChrome() {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const { isOverApp } = usePointerOverApp();
  // A keyboard user reaches the buttons by Tab: they show while one of them has the focus, as
  // under the pointer, so Close is never pressed unseen.
  const [hasFocus, setHasFocus] = useState(false);
  const shown = isOverApp || hasFocus;
  const [fullScreen, setFullScreen] = useState(false);
  const fullScreenRef = useRef(false);

  const applyFullScreen = useCallback((on: boolean) => {
    fullScreenRef.current = on;
    setFullScreen(on);
    setWindowFullscreen(on);
    paintFullScreenBackground(on);
  }, []);

  useEffect(() => {
    // Listening on the window in the bubbling phase puts this after every handler on the
    // document, so a menu, sheet or recorder that took the Escape has marked it by now.
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isEscapeKey(event) || isEscapeConsumed(event)) return;
      void runMainWindowEscape({
        hideCapturePanel: hideCapturePanelWindow,
        isFullScreen: () => fullScreenRef.current,
        leaveFullScreen: () => applyFullScreen(false),
        minimize: minimizeWindow,
      });
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [applyFullScreen]);

  const glyphInk = theme.colors.background;
  const closeInk = theme.scheme === 'light' ? theme.colors.background : theme.colors.ink;

  return (
    <>
      <div
        data-testid="window-drag-strip"
        onMouseDown={(event) => {
          if (event.button === 0) startWindowDrag();
        }}
        style={{
          position: 'fixed',
          top: 0,
          left: 0,
          right: DRAG_STRIP_RIGHT_GAP,
          height: DRAG_STRIP_HEIGHT,
          zIndex: 900,
        }}
      />
      <div
        data-testid="window-buttons"
        onFocus={() => setHasFocus(true)}
        onBlur={(event) => {
          if (!event.currentTarget.contains(event.relatedTarget)) setHasFocus(false);
        }}
        style={{
          opacity: shown ? 1 : 0,
          // The keyboard's focus shows them at once: the ring must not fade in after the focus.
          transition: hasFocus ? 'none' : `opacity ${FADE_MS}ms ease-out`,
          position: 'fixed',
          top: 10,
          right: 12,
          display: 'flex',
          gap: 8,
          zIndex: 1000,
          pointerEvents: shown ? 'auto' : 'none',
        }}
      >
        <ChromeButton label={t('desktopWindowButtons.minimize')} fill={theme.colors.ink} onPress={minimizeWindow}>
          <span style={{ width: 11, height: 2, background: glyphInk, display: 'block' }} />
        </ChromeButton>
        <ChromeButton
          label={t(fullScreen ? 'desktopWindowButtons.exitFullScreen' : 'desktopWindowButtons.fullScreen')}
          fill={theme.colors.ink}
          onPress={() => applyFullScreen(!fullScreenRef.current)}
        >
          <Icon
            name={fullScreen ? 'down-left-and-up-right-to-center' : 'up-right-and-down-left-from-center'}
            size={12}
            color={glyphInk}
          />
        </ChromeButton>
        <ChromeButton label={t('desktopWindowButtons.close')} fill={theme.colors.danger} onPress={closeWindow}>
          <Icon name="xmark" size={12} color={closeInk} />
        </ChromeButton>
      </div>
    </>
  );
}

/** The main window's own title strip: drag strip, window buttons and Escape. Nothing elsewhere. */
export function DesktopWindowChrome() {
  const [isDesktopMain] = useState(() => isDesktopShell() && !isCapturePanelWindow());
  return isDesktopMain ? <MainWindowChrome /> : null;
}
