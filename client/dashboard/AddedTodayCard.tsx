import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import type { TodayVocabulary } from '@/api/vocabulary';
import { Icon, cubicBezier, measureEngravedMaxFontSize, useBoxSize, useReducedMotion, useTheme, withAlpha } from '@/design';
import {
  ADDED_TODAY_ROW_HEIGHT,
  QUICK_PRACTICE_THRESHOLD,
  addedTodayCapacity,
  addedTodayRows,
  addedTodayTag,
} from './dashboardModel';
import { MotivationTypewriter } from './MotivationTypewriter';

export interface AddedTodayCardProps {
  words: readonly TodayVocabulary[];
  onWordPress: (id: string) => void;
  onQuickStartPress: () => void;
  quickStartLabel?: string;
  fill?: boolean;
  motivations: readonly string[];
}

const BAR_HEIGHT = 38;
// The fill grows to a new share; it starts at the share it has, with no growth on first show.
const FILL_TRANSITION = `width 350ms ${cubicBezier([0.33, 1, 0.68, 1])}`;

/** The bar's label: "QUICK PRACTICE →" once ready, else how many more words it waits for. */
export function quickPracticeBarLabel(label: string, todayCount: number, more: (count: number) => string, locale: string): string {
  const saved = Math.min(todayCount, QUICK_PRACTICE_THRESHOLD);
  const upper = label.toLocaleUpperCase(locale);
  return todayCount >= QUICK_PRACTICE_THRESHOLD ? `${upper} →` : `${upper} · ${more(QUICK_PRACTICE_THRESHOLD - saved)}`;
}

function QuickPracticeBar({ todayCount, label, onPress }: { todayCount: number; label: string; onPress: () => void }) {
  const theme = useTheme();
  const reduced = useReducedMotion();
  const { t, i18n } = useTranslation('dashboard');
  const { ref, size } = useBoxSize<HTMLButtonElement>();
  const ready = todayCount >= QUICK_PRACTICE_THRESHOLD;
  const share = Math.min(todayCount, QUICK_PRACTICE_THRESHOLD) / QUICK_PRACTICE_THRESHOLD;
  const text = quickPracticeBarLabel(label, todayCount, (count) => t('topSection.quickPractice.more', { count }), i18n.language);
  const fontSize = size
    ? Math.max(8, Math.min(11, measureEngravedMaxFontSize(text, size.width - 20 - (ready ? 18 : 0), theme.fonts.base, 3)))
    : 11;
  return (
    <button
      ref={ref}
      type="button"
      data-testid="quick-practice-bar"
      data-fill={share}
      disabled={!ready}
      onClick={onPress}
      style={{
        position: 'relative',
        height: BAR_HEIGHT,
        width: '100%',
        borderRadius: 12,
        border: 'none',
        padding: 0,
        overflow: 'hidden',
        background: withAlpha(theme.colors.ink, 0.06),
        cursor: ready ? 'pointer' : 'default',
        flexShrink: 0,
      }}
    >
      <span
        style={{
          position: 'absolute',
          left: 0,
          top: 0,
          bottom: 0,
          width: `${share * 100}%`,
          background: withAlpha(theme.colors.ink, 0.2),
          transition: reduced ? undefined : FILL_TRANSITION,
        }}
      />
      <span
        style={{
          position: 'relative',
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          gap: 7,
          height: '100%',
          fontFamily: theme.fonts.base,
          fontWeight: 900,
          letterSpacing: 3,
          fontSize,
          color: theme.colors.ink,
          whiteSpace: 'nowrap',
        }}
      >
        {ready ? <Icon name="bolt" solid size={11} color={theme.colors.ink} /> : null}
        {text}
      </span>
    </button>
  );
}

/** Wide: today's words as a list with their tags, or the motivations while there are none. */
export function AddedTodayCard({ words, onWordPress, onQuickStartPress, quickStartLabel, fill = false, motivations }: AddedTodayCardProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('dashboard');
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const rows = addedTodayRows(words, addedTodayCapacity(size?.height));
  const header = t('topSection.addedToday').toLocaleUpperCase(i18n.language) + (words.length > 0 ? ` · ${formatNumber(words.length, i18n.language)}` : '');
  return (
    <div
      data-testid="added-today"
      style={{
        boxSizing: 'border-box',
        height: fill ? '100%' : 244,
        borderRadius: 20,
        border: `1px solid ${withAlpha(theme.colors.ink, 0.2)}`,
        padding: 18,
        display: 'flex',
        flexDirection: 'column',
        gap: 10,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
        minWidth: 0,
      }}
    >
      <div style={{ fontSize: 10, fontWeight: 800, letterSpacing: 2.2 }}>{header}</div>
      <div ref={ref} style={{ flex: 1, minHeight: 0, overflow: 'hidden', display: 'flex', flexDirection: 'column' }}>
        {rows.length > 0 ? (
          rows.map((word) => (
            <button
              key={word.id}
              type="button"
              data-testid="added-today-row"
              data-focus-ring="inset"
              onClick={() => onWordPress(word.id)}
              style={{
                height: ADDED_TODAY_ROW_HEIGHT,
                flexShrink: 0,
                display: 'flex',
                alignItems: 'center',
                gap: 10,
                padding: 0,
                border: 'none',
                borderBottom: `1px dashed ${withAlpha(theme.colors.ink, 0.4)}`,
                background: 'none',
                color: theme.colors.ink,
                cursor: 'pointer',
                textAlign: 'left',
              }}
            >
              <span style={{ flex: 1, minWidth: 0, fontFamily: theme.fonts.base, fontSize: 16, whiteSpace: 'pre', overflow: 'hidden', textOverflow: 'ellipsis' }}>
                {word.shownLemma}
              </span>
              <span style={{ fontFamily: theme.fonts.base, fontSize: 10, fontWeight: 800, letterSpacing: 1, opacity: 0.7, whiteSpace: 'nowrap' }}>
                {addedTodayTag(word, i18n.language)}
              </span>
            </button>
          ))
        ) : (
          <>
            <div style={{ fontSize: 14, opacity: 0.7 }}>{t('topSection.emptyToday.none')}</div>
            {motivations.length > 0 ? (
              <div style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', minHeight: 0 }}>
                <MotivationTypewriter
                  phrases={motivations}
                  numberOfLines={3}
                  style={{ fontStyle: 'italic', fontWeight: 700, fontSize: 15, opacity: 0.8, textAlign: 'center', fontFamily: theme.fonts.base }}
                />
              </div>
            ) : null}
          </>
        )}
      </div>
      <QuickPracticeBar
        todayCount={words.length}
        label={quickStartLabel ?? t('topSection.quickStartLabel')}
        onPress={onQuickStartPress}
      />
    </div>
  );
}
