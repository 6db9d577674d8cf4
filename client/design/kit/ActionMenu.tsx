import { useTheme } from '../theme/ThemeProvider';
import { typography } from '../theme/tokens';
import { CenteredOverlay, type OverlayFade } from './CenteredOverlay';
import { useEscapeKey } from './useEscapeKey';
import { EASE_IN_OUT } from './webAnimation';

const QUICK_FADE: OverlayFade = { durationMs: 150, easing: EASE_IN_OUT };

export interface ActionMenuItem {
  text: string;
  style?: 'destructive';
  onPress: () => void;
}

export interface ActionMenuProps {
  visible: boolean;
  title?: string;
  items: readonly ActionMenuItem[];
  cancelLabel: string;
  onClose: () => void;
}

export function ActionMenu({ visible, title, items, cancelLabel, onClose }: ActionMenuProps) {
  const theme = useTheme();
  useEscapeKey(visible, onClose);
  const hairline = `0.5px solid ${theme.colors.inkFaint}`;
  const rowText = {
    fontFamily: theme.fonts.base,
    fontSize: 15,
    fontWeight: 700,
    letterSpacing: 1.4,
    whiteSpace: 'nowrap',
    overflow: 'hidden',
    textOverflow: 'ellipsis',
    ...theme.engrave(),
  } as const;
  const row = {
    display: 'block',
    width: '100%',
    textAlign: 'left',
    padding: '15px 18px',
    background: 'none',
    border: 'none',
    borderBottom: hairline,
    cursor: 'pointer',
  } as const;
  return (
    <CenteredOverlay
      visible={visible}
      onClose={onClose}
      testId="action-menu-backdrop"
      zIndex={1100}
      dimColor="rgba(0,0,0,0.45)"
      padding={24}
      fade={QUICK_FADE}
    >
      <div
        role="menu"
        aria-label={title}
        onClick={(event) => event.stopPropagation()}
        style={{ ...theme.cardSurface(5), borderRadius: 18, width: '100%', maxWidth: 340, overflow: 'hidden' }}
      >
        {title && (
          <div
            style={{
              padding: '16px 18px 12px',
              borderBottom: hairline,
              fontFamily: theme.fonts.base,
              fontSize: typography.size.caption,
              letterSpacing: 1.2,
              color: theme.colors.inkMuted,
              display: '-webkit-box',
              WebkitLineClamp: 2,
              WebkitBoxOrient: 'vertical',
              overflow: 'hidden',
              ...theme.engrave(),
            }}
          >
            {title}
          </div>
        )}
        <div style={{ maxHeight: '60vh', overflowY: 'auto', overscrollBehavior: 'none' }}>
          {items.map((item, index) => (
            <button
              key={`${index}-${item.text}`}
              type="button"
              role="menuitem"
              onClick={() => {
                onClose();
                item.onPress();
              }}
              style={{
                ...row,
                ...rowText,
                color: item.style === 'destructive' ? theme.colors.danger : theme.colors.ink,
              }}
            >
              {item.text}
            </button>
          ))}
        </div>
        <button type="button" onClick={onClose} style={{ ...row, ...rowText, borderBottom: 'none', color: theme.colors.inkMuted }}>
          {cancelLabel}
        </button>
      </div>
    </CenteredOverlay>
  );
}
