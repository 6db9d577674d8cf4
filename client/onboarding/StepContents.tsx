// The content of each step below its title; state lives in the screen.
import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { TimeOfDayPicker } from '@/components';
import { Icon, PALETTE_KEYS, RadioGroup, resolvePalette, useTheme, type PaletteKey, type Theme } from '@/design';
import { OnboardingOptionCard } from './OnboardingOptionCard';
import { DAILY_GOAL_OPTIONS, EXAM_PURPOSE } from './wizard';

const listStyle = { display: 'flex', flexDirection: 'column', gap: 10 } as const;

/** The look of the wizard's text fields (the exam name, the country search). */
export function textFieldStyle(theme: Theme): CSSProperties {
  return {
    boxSizing: 'border-box',
    height: 46,
    borderRadius: 12,
    border: `1px solid ${theme.colors.border}`,
    background: theme.colors.backgroundSunken,
    color: theme.colors.ink,
    padding: '0 14px',
    fontFamily: theme.fonts.base,
    fontSize: 16,
  };
}

function SmallTitle({ children }: { children: string }) {
  const theme = useTheme();
  return (
    <div style={{ fontSize: 12, fontWeight: 700, letterSpacing: 1.5, color: theme.colors.inkMuted, margin: '18px 0 8px' }}>{children}</div>
  );
}

export interface Choice {
  code: string;
  label: string;
  meta?: string;
  leading?: string;
}

/** Cards of which exactly one is chosen (languages, levels). */
export function SingleChoiceList({ choices, selected, onSelect }: { choices: Choice[]; selected: string | null; onSelect: (code: string) => void }) {
  return (
    <div style={listStyle}>
      {choices.map((choice) => (
        <OnboardingOptionCard
          key={choice.code}
          label={choice.label}
          meta={choice.meta}
          leading={choice.leading}
          selected={choice.code === selected}
          disabled={false}
          onPress={() => onSelect(choice.code)}
        />
      ))}
    </div>
  );
}

/** Cards of which up to `max` are chosen, in the learner's order; the rest are disabled at the maximum. */
export function MultiChoiceList({
  choices,
  selected,
  max,
  metaOf,
  onToggle,
}: {
  choices: Choice[];
  selected: readonly string[];
  max: number;
  metaOf?: (position: number) => string;
  onToggle: (code: string) => void;
}) {
  const full = selected.length >= max;
  return (
    <div style={listStyle}>
      {choices.map((choice) => {
        const position = selected.indexOf(choice.code);
        return (
          <OnboardingOptionCard
            key={choice.code}
            label={choice.label}
            meta={position >= 0 ? metaOf?.(position) : undefined}
            selected={position >= 0}
            disabled={full && position < 0}
            onPress={() => onToggle(choice.code)}
          />
        );
      })}
    </div>
  );
}

export function ExamField({ purposes, examCode, onChange }: { purposes: readonly string[]; examCode: string; onChange: (text: string) => void }) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  if (!purposes.includes(EXAM_PURPOSE)) return null;
  return (
    <div>
      <SmallTitle>{t('purpose.examTitle')}</SmallTitle>
      <input
        value={examCode}
        onChange={(event) => onChange(event.target.value)}
        placeholder={t('purpose.examPlaceholder')}
        aria-label={t('purpose.examTitle')}
        autoCapitalize="characters"
        style={{ ...textFieldStyle(theme), width: '100%', textTransform: 'uppercase' }}
      />
    </div>
  );
}

export function BelowThresholdNotice({ language, acknowledged, onToggle }: { language: string; acknowledged: boolean; onToggle: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  const { colors } = theme;
  return (
    <div
      data-testid="below-threshold-notice"
      style={{ marginTop: 14, border: `1.5px solid ${colors.warning}`, borderRadius: 12, padding: 14, display: 'flex', flexDirection: 'column', gap: 8 }}
    >
      <strong style={{ color: colors.warning, fontSize: 15 }}>{t('level.warning.title')}</strong>
      <span style={{ fontSize: 13, lineHeight: 1.4, color: colors.ink }}>{t('level.warning.body', { language })}</span>
      <button
        type="button"
        role="checkbox"
        aria-checked={acknowledged}
        onClick={onToggle}
        style={{ display: 'flex', alignItems: 'center', gap: 10, background: 'none', border: 'none', padding: '4px 0', color: colors.ink, fontFamily: theme.fonts.base, fontSize: 14, textAlign: 'left', cursor: 'pointer' }}
      >
        <span
          aria-hidden
          style={{ width: 20, height: 20, flexShrink: 0, borderRadius: 4, border: `1.5px solid ${colors.ink}`, display: 'flex', alignItems: 'center', justifyContent: 'center', fontWeight: 700 }}
        >
          {acknowledged ? <Icon name="check" size={14} color={colors.ink} /> : null}
        </span>
        {t('level.warning.confirm')}
      </button>
    </div>
  );
}

export function RhythmStep({
  dailyGoal,
  practiceTime,
  onGoal,
  onTime,
}: {
  dailyGoal: number | null;
  practiceTime: string | null;
  onGoal: (count: number) => void;
  onTime: (time: string) => void;
}) {
  const { t } = useTranslation('onboarding');
  return (
    <div>
      <SmallTitle>{t('rhythm.goalTitle')}</SmallTitle>
      <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 10 }}>
        {DAILY_GOAL_OPTIONS.map((count) => (
          <OnboardingOptionCard
            key={count}
            label={t('rhythm.goalWords', { count })}
            selected={dailyGoal === count}
            disabled={false}
            onPress={() => onGoal(count)}
          />
        ))}
      </div>
      <SmallTitle>{t('rhythm.reminderTitle')}</SmallTitle>
      <TimeOfDayPicker value={practiceTime} onChange={onTime} />
    </div>
  );
}

/** The palettes as one named radio group: one Tab stop, the arrow keys choose. */
export function PaletteStep({ label, selected, onSelect }: { label: string; selected: PaletteKey; onSelect: (key: PaletteKey) => void }) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  return (
    <RadioGroup label={label} style={{ display: 'grid', gridTemplateColumns: 'repeat(3, 1fr)', gap: 10 }}>
      {PALETTE_KEYS.map((key) => {
        const colors = theme.scheme === 'light' ? resolvePalette(key).light : resolvePalette(key).dark;
        const isSelected = key === selected;
        return (
          <button
            key={key}
            type="button"
            role="radio"
            aria-checked={isSelected}
            data-testid={`palette-${key}`}
            onClick={() => onSelect(key)}
            style={{
              background: colors.background,
              color: colors.ink,
              borderRadius: 12,
              border: isSelected ? `2px solid ${theme.colors.ink}` : `1px solid ${theme.colors.borderFaint}`,
              padding: isSelected ? 9 : 10,
              display: 'flex',
              flexDirection: 'column',
              gap: 8,
              alignItems: 'flex-start',
              cursor: 'pointer',
              fontFamily: theme.fonts.base,
              minWidth: 0,
            }}
          >
            <span style={{ display: 'flex', gap: 4 }}>
              {colors.accents.slice(0, 4).map((accent, index) => (
                <span key={index} style={{ width: 14, height: 14, borderRadius: 3, background: accent.fill }} />
              ))}
            </span>
            <span style={{ fontSize: 13, fontWeight: isSelected ? 700 : 400, maxWidth: '100%', overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
              {t(`profile:themeCard.palettes.${key}`)}
            </span>
          </button>
        );
      })}
    </RadioGroup>
  );
}
