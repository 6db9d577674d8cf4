import { useLayoutEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon, radii, typography, useTheme } from '@/design';
import { consumeEscape, isEscapeKey } from './escape';
import { CONTEXT_MENU_ITEM_HEIGHT, CONTEXT_MENU_WIDTH, type MenuPosition } from './menuPosition';

function reloadPage(): void {
  window.location.reload();
}

/** The open right-click menu: one item, Reload. */
export function OpenMenu({ position, onClose }: { position: MenuPosition; onClose: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const [pressed, setPressed] = useState(false);

  // Set up as the menu is drawn: an Escape pressed as soon as it shows must close it, not reach
  // the window's own Escape (which hides or minimises the window).
  useLayoutEffect(() => {
    // Capturing on the window runs before every other key handler of the page.
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isEscapeKey(event)) return;
      consumeEscape(event);
      onClose();
    };
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('blur', onClose);
    window.addEventListener('resize', onClose);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('blur', onClose);
      window.removeEventListener('resize', onClose);
    };
  }, [onClose]);

  return (
    <>
      <div
        data-testid="context-menu-backdrop"
        onPointerDown={onClose}
        onContextMenu={(event) => event.preventDefault()}
        style={{ position: 'fixed', inset: 0, zIndex: 2000, background: 'transparent' }}
      />
      <div
        role="menu"
        data-testid="context-menu"
        style={{
          position: 'fixed',
          left: position.x,
          top: position.y,
          width: CONTEXT_MENU_WIDTH,
          boxSizing: 'border-box',
          zIndex: 2001,
          borderRadius: radii.chip,
          background: theme.colors.backgroundRaised,
          border: `1px solid ${theme.colors.border}`,
          boxShadow: `0 3px 0 ${theme.shade(theme.colors.background, 0.75)}`,
          overflow: 'hidden',
        }}
      >
        <button
          type="button"
          role="menuitem"
          onPointerDown={() => setPressed(true)}
          onPointerUp={() => setPressed(false)}
          onPointerLeave={() => setPressed(false)}
          onClick={() => {
            onClose();
            reloadPage();
          }}
          style={{
            width: '100%',
            height: CONTEXT_MENU_ITEM_HEIGHT,
            display: 'flex',
            alignItems: 'center',
            gap: 10,
            padding: '0 12px',
            border: 'none',
            background: pressed ? theme.colors.backgroundSunken : 'transparent',
            color: theme.colors.ink,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.label,
            cursor: 'pointer',
          }}
        >
          <Icon name="arrows-rotate" size={12} color={theme.colors.inkMuted} />
          {t('desktopContextMenu.reload')}
        </button>
      </div>
    </>
  );
}
