import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import { Spinner, typography, useTheme } from '@/design';
import { BoardCard, useBoardAccent, type BoardAccent } from './BoardCard';
import { startButtonFitsInline, startButtonState, type ReckoningValues } from './boardValues';
import { resolveNextDue } from './nextDue';

const WEEKDAY_KEYS = ['sun', 'mon', 'tue', 'wed', 'thu', 'fri', 'sat'] as const;
const ACCENT = 7;

export interface ReckoningCardProps {
  values: ReckoningValues;
  weeklyProgress: readonly number[] | undefined;
  activeDaysThisWeek: readonly number[] | undefined;
  isTablet: boolean;
  starting: boolean;
  onStart: () => void;
}

function WeekBars({ progress, active, tone }: { progress: readonly number[]; active: readonly number[]; tone: BoardAccent }) {
  const { t } = useTranslation('practices');
  return (
    <div style={{ display: 'flex', gap: 4 }} data-testid="week-bars">
      {progress.map((value, day) => {
        const isActive = active.includes(day);
        const fill = Math.round(26 * Math.min(Math.max(value, 0), 1));
        return (
          <div key={day} style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 2 }}>
            <div
              style={{
                width: 13,
                height: 26,
                borderRadius: 5,
                boxSizing: 'border-box',
                backgroundColor: tone.withAlpha('22'),
                border: `1px solid ${isActive ? tone.ink : tone.withAlpha('33')}`,
                display: 'flex',
                alignItems: 'flex-end',
                overflow: 'hidden',
              }}
            >
              <div style={{ width: '100%', height: fill, backgroundColor: tone.ink, opacity: isActive ? 0.9 : 0.4 }} />
            </div>
            <span style={{ fontSize: 8, opacity: 0.6 }}>{t(`insights.weekday.${WEEKDAY_KEYS[day] ?? 'sun'}`)}</span>
          </div>
        );
      })}
    </div>
  );
}

export function ReckoningCard({ values, weeklyProgress, activeDaysThisWeek, isTablet, starting, onStart }: ReckoningCardProps) {
  const theme = useTheme();
  const tone = useBoardAccent(ACCENT);
  const { t, i18n } = useTranslation('practices');
  const locale = i18n.language;
  const upper = (text: string) => text.toLocaleUpperCase(locale);

  const next = resolveNextDue(values.nextDueAt, locale);
  const nextLine =
    next.kind === 'today'
      ? t('board.reckoning.nextToday', { time: next.time })
      : next.kind === 'tomorrow'
        ? t('board.reckoning.nextTomorrow', { time: next.time })
        : next.kind === 'later'
          ? t('board.reckoning.nextOn', { date: next.date })
          : null;
  const title =
    values.dueCount > 0 ? t('board.reckoning.title') : values.hasSchedule ? t('board.reckoning.clearTitle') : t('board.reckoning.emptyTitle');

  const button = startButtonState(values, starting);
  const label = upper(t(button.labelKey, button.count === undefined ? {} : { count: button.count }));
  const inline = startButtonFitsInline(label, typography.size.caption);
  const startButton = (
    <button
      type="button"
      onClick={onStart}
      disabled={button.disabled}
      aria-disabled={button.disabled}
      data-testid="start-practice"
      style={{
        minWidth: 150,
        alignSelf: inline ? 'flex-end' : 'stretch',
        borderRadius: 12,
        padding: '12px 18px',
        border: 'none',
        backgroundColor: theme.plate.fill,
        color: tone.fill,
        ...theme.plateShadow(theme.plate.shadow),
        fontFamily: theme.fonts.base,
        fontSize: typography.size.caption,
        fontWeight: 900,
        letterSpacing: 1.2,
        whiteSpace: 'nowrap',
        opacity: button.dimmed ? 0.45 : 1,
        cursor: button.disabled ? 'default' : 'pointer',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 8,
        marginTop: inline ? 0 : 14,
      }}
    >
      {starting && <Spinner size={12} color={tone.fill} />}
      {label}
    </button>
  );

  return (
    <BoardCard
      accent={ACCENT}
      title={upper(title)}
      testId="reckoning-card"
      trailing={weeklyProgress?.length === 7 ? <WeekBars progress={weeklyProgress} active={activeDaysThisWeek ?? []} tone={tone} /> : undefined}
      style={{ padding: '20px 22px' }}
    >
      {values.dueCount > 0 ? (
        <div style={{ display: 'flex', alignItems: 'flex-end', gap: 14, marginTop: 12 }}>
          <span style={{ fontSize: isTablet ? 62 : 52, fontWeight: 900, letterSpacing: -2, lineHeight: 1 }} data-testid="due-count">
            {formatNumber(values.dueCount, locale)}
          </span>
          <div style={{ flex: 1, minWidth: 0 }}>
            <div style={{ fontSize: typography.size.label, fontWeight: 700 }}>{t('board.reckoning.slipping', { count: values.dueCount })}</div>
            {nextLine && <div style={{ fontSize: typography.size.caption, opacity: 0.75 }}>{nextLine}</div>}
          </div>
          <div style={{ maxWidth: isTablet ? 260 : 186, display: 'flex', alignItems: 'flex-end', gap: 12 }}>
            {values.reviewedToday > 0 && (
              <div style={{ textAlign: 'right' }}>
                <div style={{ fontSize: 22, fontWeight: 900 }}>{formatNumber(values.reviewedToday, locale)}</div>
                <div style={{ fontSize: typography.size.micro, letterSpacing: 1, display: '-webkit-box', WebkitLineClamp: 2, WebkitBoxOrient: 'vertical', overflow: 'hidden' }}>
                  {upper(t('board.reckoning.downToday'))}
                </div>
              </div>
            )}
            {inline && startButton}
          </div>
        </div>
      ) : (
        <div style={{ display: 'flex', alignItems: 'flex-end', gap: 14, marginTop: 12 }}>
          <p style={{ flex: 1, margin: 0, fontSize: typography.size.label }} data-testid="reckoning-body">
            {values.hasSchedule
              ? `${t('board.reckoning.clearBody')}${nextLine ? ` ${nextLine.charAt(0).toLocaleUpperCase(locale)}${nextLine.slice(1)}` : ''}`
              : t('board.reckoning.emptyBody')}
          </p>
          {inline && startButton}
        </div>
      )}
      {!inline && startButton}
    </BoardCard>
  );
}
