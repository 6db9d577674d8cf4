import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon, typography, useTheme } from '@/design';

export interface SearchFieldProps {
  value: string;
  onChange: (text: string) => void;
  height: number;
  radius: number;
}

/** The word search in an engraved well, with a clear button while it holds text. */
export function SearchField({ value, onChange, height, radius }: SearchFieldProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const field = useRef<HTMLInputElement>(null);
  return (
    <label
      style={{
        display: 'flex',
        alignItems: 'center',
        gap: 8,
        height,
        borderRadius: radius,
        paddingLeft: 12,
        paddingRight: 8,
        backgroundColor: theme.colors.backgroundSunken,
        boxShadow: `inset 0 1px 2px ${theme.colors.shadow}`,
        border: `0.5px solid ${theme.colors.borderFaint}`,
      }}
    >
      <Icon name="magnifying-glass" size={14} color={theme.colors.inkMuted} />
      <input
        ref={field}
        type="search"
        className="quillo-own-clear"
        data-testid="vocabulary-search"
        enterKeyHint="search"
        autoCapitalize="off"
        autoCorrect="off"
        spellCheck={false}
        value={value}
        placeholder={t('screen.searchPlaceholder')}
        aria-label={t('screen.searchPlaceholder')}
        onChange={(event) => onChange(event.target.value)}
        style={{
          flex: 1,
          minWidth: 0,
          border: 'none',
          outline: 'none',
          background: 'transparent',
          color: theme.colors.ink,
          fontFamily: theme.fonts.base,
          fontSize: typography.size.label,
          fontWeight: typography.weight.bold,
          ['--placeholder-color' as string]: theme.colors.inkFaint,
        }}
      />
      {value !== '' && (
        <button type="button" aria-label={t('filter.reset')} onClick={() => {
            onChange('');
            // The button goes with the text: the keyboard stays in the field it emptied.
            field.current?.focus();
          }} style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', display: 'flex' }}>
          <Icon name="xmark" size={14} color={theme.colors.inkMuted} />
        </button>
      )}
    </label>
  );
}
