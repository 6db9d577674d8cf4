import { useEffect, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useSubmitReportMutation } from '@/api/account';
import {
  CardLabel,
  CONTENT_MAX_WIDTH,
  Icon,
  radii,
  RadioGroup,
  SectionTitle,
  Spinner,
  typography,
  useTheme,
  useThemeLayout,
  useWindowSize,
} from '@/design';
import { useCardPress } from './useCardPress';
import { buildReport, canSendReport, reportIssuesFor, type ReportIssue, type ReportTarget } from './reportRules';

export interface ReportSheetProps {
  target: ReportTarget;
  onDismiss: () => void;
  initialIssue?: ReportIssue;
}

export const REPORT_THANKS_MS = 2600;
const FAILURE_NOTICE = "Couldn't submit your report right now. Please try again.";

export function ReportSheet({ target, onDismiss, initialIssue }: ReportSheetProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  const { width: windowWidth } = useWindowSize();
  const { t } = useTranslation('profile');
  const mutation = useSubmitReportMutation();
  const press = useCardPress();
  const [issue, setIssue] = useState<ReportIssue | null>(initialIssue ?? null);
  const [description, setDescription] = useState('');
  const [suggestion, setSuggestion] = useState('');
  const [submitted, setSubmitted] = useState(false);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    if (!submitted) return undefined;
    const timer = setTimeout(onDismiss, REPORT_THANKS_MS);
    return () => clearTimeout(timer);
  }, [submitted, onDismiss]);

  const ready = canSendReport(issue, description);
  const sending = mutation.isPending;
  const send = () => {
    const report = buildReport(target, issue, description, suggestion);
    if (!report || sending) return;
    setFailed(false);
    mutation.mutate(report, { onSuccess: () => setSubmitted(true), onError: () => setFailed(true) });
  };

  const dangerInk = theme.inkOn(theme.colors.danger);
  const caption: CSSProperties = {
    fontFamily: theme.fonts.base,
    fontSize: typography.size.caption,
    fontWeight: typography.weight.bold,
    letterSpacing: typography.tracking.wide,
    color: theme.colors.ink,
    opacity: 0.6,
    margin: '20px 0 10px',
  };
  const field: CSSProperties = {
    width: '100%',
    boxSizing: 'border-box',
    backgroundColor: theme.colors.backgroundSunken,
    border: `0.3px solid ${theme.colors.borderFaint}`,
    borderRadius: 12,
    padding: 12,
    fontFamily: theme.fonts.base,
    fontSize: typography.size.label,
    color: theme.colors.ink,
    resize: 'vertical',
    ['--placeholder-color' as string]: theme.colors.inkFaint,
  };

  if (submitted) {
    return (
      <div
        role="status"
        style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', textAlign: 'center', padding: '48px 16px' }}
      >
        <span style={{ filter: `drop-shadow(0 1px 0 ${theme.colors.danger}80)` }}>
          <Icon name="flag" size={44} color={theme.colors.danger} solid />
        </span>
        <div
          style={{
            marginTop: 16,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.title,
            fontWeight: typography.weight.bold,
            color: theme.colors.ink,
          }}
        >
          Report submitted
        </div>
        <p
          style={{
            fontSize: typography.size.caption,
            lineHeight: '20px',
            color: theme.colors.ink,
            opacity: theme.scheme === 'light' ? 0.8 : 0.4,
            fontFamily: theme.fonts.base,
          }}
        >
          Thank you for helping us improve accuracy. We review every report carefully.
        </p>
      </div>
    );
  }

  const labelWidth = Math.min(windowWidth, CONTENT_MAX_WIDTH) - 72;
  return (
    <div
      style={{
        overflowY: 'auto',
        scrollbarWidth: 'none',
        padding: `${layout.isTablet ? 12 : 20}px 16px ${layout.isTablet ? 28 : 140}px`,
      }}
    >
      <SectionTitle sheetTitle title={t('section.report', 'Report')} />
      <div style={caption}>
        {target.targetType === 'vocabulary'
          ? t('report.reportedWord', 'REPORTED WORD')
          : t('report.reportedExercise', 'REPORTED EXERCISE')}
      </div>
      <div
        data-testid="report-target"
        style={{
          backgroundColor: theme.colors.danger,
          borderRadius: radii.card,
          border: `0.5px solid ${theme.colors.border}`,
          padding: 16,
          ...theme.cardShadow(theme.colors.danger, 4),
        }}
      >
        {target.targetType === 'vocabulary' ? (
          <>
            {target.word.trim() !== '' && (
              <CardLabel text={target.word} fontSize={28} color={dangerInk} width={labelWidth} style={{ marginBottom: 6 }} />
            )}
            {target.pronunciation && target.pronunciation.trim() !== '' && (
              <CardLabel
                text={target.pronunciation}
                fontSize={14}
                fontWeight={typography.weight.regular}
                opacity={0.7}
                color={dangerInk}
                width={labelWidth}
                style={{ marginBottom: 10 }}
              />
            )}
            {target.level && target.level.trim() !== '' && (
              <CardLabel
                text={target.level}
                letterSpacing={typography.tracking.wide}
                opacity={0.8}
                color={dangerInk}
                width={labelWidth}
              />
            )}
          </>
        ) : (
          <>
            {target.exerciseType.trim() !== '' && (
              <CardLabel text={target.exerciseType} fontSize={22} color={dangerInk} width={labelWidth} />
            )}
            {target.promptExcerpt.trim() !== '' && (
              <p
                style={{
                  margin: '8px 0 0',
                  fontSize: typography.size.body,
                  lineHeight: '26px',
                  fontFamily: theme.fonts.base,
                  color: dangerInk,
                  opacity: 0.9,
                  ...theme.engrave(theme.shade(theme.colors.danger, 0.55)),
                }}
              >
                {target.promptExcerpt}
              </p>
            )}
          </>
        )}
      </div>

      <div style={caption}>{t('report.whatNeedsFixing', 'WHAT NEEDS FIXING?')}</div>
      <RadioGroup label={t('report.whatNeedsFixing', 'WHAT NEEDS FIXING?')} style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
        {reportIssuesFor(target).map((option) => {
          const chosen = option.key === issue;
          return (
            <button
              key={option.key}
              type="button"
              role="radio"
              aria-checked={chosen}
              onClick={() => setIssue(option.key)}
              style={{
                display: 'inline-flex',
                alignItems: 'center',
                gap: 6,
                padding: '8px 12px',
                borderRadius: 10,
                cursor: 'pointer',
                fontFamily: theme.fonts.base,
                fontSize: typography.size.caption,
                color: theme.colors.ink,
                ...(chosen
                  ? {
                      backgroundColor: theme.colors.backgroundRaised,
                      border: `0.5px solid ${theme.colors.border}`,
                      transform: 'translateY(4px)',
                    }
                  : {
                      backgroundColor: theme.colors.backgroundSunken,
                      border: `0.3px solid ${theme.colors.borderFaint}`,
                      ...theme.cardShadow(theme.colors.shadow, 4),
                    }),
              }}
            >
              <Icon name={option.icon} size={11} opacity={chosen ? 0.8 : 0.25} />
              <span style={{ opacity: chosen ? 1 : 0.35 }}>{t(option.labelKey, option.label)}</span>
            </button>
          );
        })}
      </RadioGroup>

      <div style={caption}>{t('report.describeIssue', 'DESCRIBE THE ISSUE')}</div>
      <textarea
        aria-label={t('report.describeIssue', 'DESCRIBE THE ISSUE')}
        rows={4}
        maxLength={400}
        value={description}
        onChange={(event) => setDescription(event.target.value)}
        placeholder={t('report.describePlaceholder', "Briefly describe what's incorrect...")}
        style={{ ...field, minHeight: layout.isTablet ? 64 : 100 }}
      />
      <div style={caption}>{t('report.suggestCorrection', 'SUGGEST A CORRECTION (OPTIONAL)')}</div>
      <textarea
        aria-label={t('report.suggestCorrection', 'SUGGEST A CORRECTION (OPTIONAL)')}
        rows={3}
        value={suggestion}
        onChange={(event) => setSuggestion(event.target.value)}
        placeholder={t('report.suggestPlaceholder', 'Write the correct version if you know it...')}
        style={{ ...field, minHeight: layout.isTablet ? 48 : 80 }}
      />

      {failed && (
        <p role="alert" style={{ color: theme.colors.danger, fontFamily: theme.fonts.base, fontSize: typography.size.caption }}>
          {FAILURE_NOTICE}
        </p>
      )}
      <button
        type="button"
        disabled={!ready || sending}
        onClick={send}
        onPointerDown={ready ? press.onPressIn : undefined}
        onPointerUp={press.onPressOut}
        onPointerLeave={press.onPressOut}
        style={{
          marginTop: 20,
          width: '100%',
          height: 52,
          borderRadius: radii.card,
          border: 'none',
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          gap: 8,
          cursor: ready && !sending ? 'pointer' : 'default',
          fontFamily: theme.fonts.base,
          fontSize: typography.size.caption,
          fontWeight: typography.weight.bold,
          letterSpacing: typography.tracking.widest,
          ...(ready
            ? {
                backgroundColor: theme.colors.danger,
                color: dangerInk,
                ...press.liftStyle(theme.cardShadow(theme.colors.danger, 4)),
              }
            : { backgroundColor: theme.colors.backgroundSunken, color: theme.colors.inkMuted }),
        }}
      >
        {sending ? (
          <Spinner size={14} color={dangerInk} />
        ) : (
          <Icon name="flag" size={14} color={ready ? dangerInk : theme.colors.inkMuted} solid />
        )}
        {sending ? t('report.submitting', 'SUBMITTING...') : t('report.submit', 'SUBMIT REPORT')}
      </button>
    </div>
  );
}
