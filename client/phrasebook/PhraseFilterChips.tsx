import { useTranslation } from 'react-i18next';
import { PhraseKind, PhraseRegister } from '@/api/phrasebook';
import { ringRoom, useTheme } from '@/design';
import { useTapFeedback } from '@/components';
import { kindLabel, registerLabel } from './labels';

/** The list's filter: a kind, a register, or nothing; never both. */
export type PhraseFilter = { kind: PhraseKind; register?: undefined } | { register: PhraseRegister; kind?: undefined } | null;

type Chip = { key: string; label: string; filter: PhraseFilter };

export interface PhraseFilterChipsProps {
  value: PhraseFilter;
  onChange: (filter: PhraseFilter) => void;
}

export const isSameFilter = (a: PhraseFilter, b: PhraseFilter): boolean =>
  (a?.kind ?? null) === (b?.kind ?? null) && (a?.register ?? null) === (b?.register ?? null);

/** Pressing the active chip clears the filter; any other chip becomes the only filter. */
export function nextFilter(current: PhraseFilter, pressed: PhraseFilter): PhraseFilter {
  if (pressed === null || isSameFilter(current, pressed)) return null;
  return pressed;
}

export function PhraseFilterChips({ value, onChange }: PhraseFilterChipsProps) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const tap = useTapFeedback();
  const activeInk = theme.onGround(theme.accentAt(4).fill);
  const chips: Chip[] = [
    { key: 'all', label: t('list.filterAll'), filter: null },
    ...[PhraseKind.Fixed, PhraseKind.Frame].map((kind) => ({ key: kind, label: kindLabel(t, kind), filter: { kind } })),
    ...[PhraseRegister.Neutral, PhraseRegister.Informal, PhraseRegister.Formal].map((register) => ({
      key: register,
      label: registerLabel(t, register),
      filter: { register },
    })),
  ];
  return (
    <div
      role="toolbar"
      data-scrollbar="hidden"
      // A scrolling row clips at its edges: room round the chips for a focused one's ring.
      style={{
        display: 'flex',
        gap: 8,
        overflowX: 'auto',
        scrollbarWidth: 'none',
        ...ringRoom({ bottom: 6 }),
      }}
    >
      {chips.map((chip) => {
        const active = isSameFilter(value, chip.filter);
        return (
          <button
            key={chip.key}
            type="button"
            aria-pressed={active}
            onClick={() => {
              tap();
              onChange(nextFilter(value, chip.filter));
            }}
            style={{
              flexShrink: 0,
              height: 34,
              padding: '0 14px',
              borderRadius: 999,
              background: 'transparent',
              border: active ? `1px solid ${activeInk}` : `0.5px solid ${theme.colors.inkFaint}`,
              color: active ? activeInk : theme.colors.inkMuted,
              fontFamily: theme.fonts.base,
              fontSize: 12,
              fontWeight: 900,
              letterSpacing: 1.5,
              cursor: 'pointer',
              whiteSpace: 'nowrap',
            }}
          >
            {chip.label.toLocaleUpperCase(i18n.language)}
          </button>
        );
      })}
    </div>
  );
}
