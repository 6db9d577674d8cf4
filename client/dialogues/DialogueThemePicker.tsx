import { useTranslation } from 'react-i18next';
import type { DialogueTheme } from '@/api/dialogues';
import { ringRoom, typography, useTheme, useThemeLayout } from '@/design';

export interface DialogueThemePickerProps {
  themes: readonly DialogueTheme[];
  busyContext: string | null;
  onPick: (context: string) => void;
}

export function DialogueThemePicker({ themes, busyContext, onPick }: DialogueThemePickerProps) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  if (themes.length === 0) {
    return <p style={{ margin: 0, color: theme.colors.inkMuted, fontSize: typography.size.label, lineHeight: 1.45 }}>{t('themes.empty')}</p>;
  }
  return (
    <div
      data-scrollbar="hidden"
      style={{
        display: 'flex',
        gap: isTablet ? 12 : 10,
        overflowX: isTablet ? 'visible' : 'auto',
        scrollbarWidth: 'none',
        // The phone's row scrolls and so clips at its edges: room there for a focused tile's ring.
        ...(isTablet ? { paddingBottom: 6 } : ringRoom({ right: 16, bottom: 6 })),
      }}
    >
      {themes.map((item, position) => {
        const accent = theme.accentAt(position);
        const pressable = item.eligible && item.context !== busyContext;
        const ink = pressable ? accent.ink : item.eligible ? theme.colors.inkMuted : theme.colors.inkFaint;
        const caption = item.eligible
          ? t('themes.words', { count: item.wordCount })
          : t('themes.shortfall', { count: item.shortfall });
        return (
          <button
            key={item.context}
            type="button"
            disabled={!pressable}
            onClick={() => onPick(item.context)}
            style={{
              flex: isTablet ? 1 : undefined,
              width: isTablet ? undefined : 118,
              minWidth: 0,
              flexShrink: 0,
              padding: '12px 12px 10px',
              borderRadius: 14,
              textAlign: 'start',
              cursor: pressable ? 'pointer' : 'default',
              background: pressable ? accent.fill : 'transparent',
              border: pressable ? 'none' : `1px dashed ${theme.colors.inkFaint}`,
              ...(pressable ? theme.plateShadow(theme.colors.shadow) : {}),
              color: ink,
              fontFamily: theme.fonts.base,
              display: 'flex',
              flexDirection: 'column',
              gap: 4,
            }}
          >
            <span style={{ fontSize: typography.size.body, fontWeight: 900, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis', width: '100%' }}>
              {`#${item.context}`}
            </span>
            <span style={{ fontSize: typography.size.micro, fontWeight: 900, letterSpacing: 1.2, opacity: pressable ? 0.78 : 1 }}>
              {caption.toLocaleUpperCase(i18n.language)}
            </span>
          </button>
        );
      })}
    </div>
  );
}
