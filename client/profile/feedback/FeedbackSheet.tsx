import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import { useSubmitFeedbackMutation, type Feedback } from '@/api/account';
import { isOutcomeUnknown } from '@/api/core';
import { Icon, RadioGroup, SectionTitle, Spinner, typography, useTheme, withAlpha } from '@/design';
import { ChoiceTile } from '../parts';

type Sentiment = Feedback['sentiment'];
type Category = Feedback['category'];

export const FEEDBACK_MAX_LENGTH = 500;
const DISMISS_AFTER_MS = 2_600;
const SENTIMENT_ICONS: Record<Sentiment, string> = { love: 'face-grin-hearts', good: 'face-smile', meh: 'face-meh', bad: 'face-frown' };
const CATEGORY_ICONS: Record<Category, string> = {
  general: 'comment',
  ui: 'paintbrush',
  vocabulary: 'book',
  practice: 'dumbbell',
  performance: 'gauge-high',
  feature: 'wand-magic-sparkles',
};
// These three texts read the same in every interface language.
const SEND_FAILED_TEXT = "Couldn't send your feedback right now. Please try again.";
const THANKS_TITLE = 'Thank you!';
const THANKS_TEXT = 'Your feedback helps us build a better experience. We read every message.';

/** The hint shown while the form cannot be sent, or null once it can. */
export function feedbackHintKey(sentiment: Sentiment | null, category: Category | null, message: string): string | null {
  if (!sentiment) return 'feedback.hintSentiment';
  if (!category) return 'feedback.hintCategory';
  if (message.trim() === '') return 'feedback.hintMessage';
  return null;
}

function GroupLabel({ text }: { text: string }) {
  const theme = useTheme();
  return (
    <div style={{ fontSize: typography.size.micro, fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wider, color: theme.colors.ink, opacity: theme.scheme === 'light' ? 0.7 : 0.35, margin: '20px 0 10px', ...theme.emboss() }}>
      {text}
    </div>
  );
}

export function FeedbackSheet({ onDismiss }: { onDismiss: () => void }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const submit = useSubmitFeedbackMutation();
  const [sentiment, setSentiment] = useState<Sentiment | null>(null);
  const [category, setCategory] = useState<Category | null>(null);
  const [message, setMessage] = useState('');
  const [sent, setSent] = useState(false);
  const hint = feedbackHintKey(sentiment, category, message);
  const ready = hint === null;

  useEffect(() => {
    if (!sent) return undefined;
    const timer = setTimeout(onDismiss, DISMISS_AFTER_MS);
    return () => clearTimeout(timer);
  }, [sent, onDismiss]);

  const colorOf: Record<Sentiment, string> = {
    love: theme.colors.positive,
    good: theme.accentAt(1).fill,
    meh: theme.accentAt(12).fill,
    bad: theme.colors.danger,
  };

  const send = () => {
    if (!ready || submit.isPending || !sentiment || !category) return;
    submit.mutateAsync({ sentiment, category, message }).then(
      () => setSent(true),
      () => undefined,
    );
  };

  if (sent)
    return (
      <div data-testid="feedback-thanks" style={{ minHeight: 400, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', gap: 12, fontFamily: theme.fonts.base, color: theme.colors.ink, textAlign: 'center', padding: 16 }}>
        <Icon name="check" size={44} color={theme.colors.positive} />
        <div style={{ fontSize: typography.size.title, fontWeight: typography.weight.bold }}>{THANKS_TITLE}</div>
        <div style={{ maxWidth: 360, opacity: 0.6 }}>{THANKS_TEXT}</div>
      </div>
    );

  return (
    <div data-testid="feedback-sheet" style={{ padding: '20px 16px 140px', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <SectionTitle sheetTitle title={t('section.feedback')} locale={i18n.language} />
      <GroupLabel text={t('feedback.howDoYouFeel')} />
      <RadioGroup label={t('feedback.howDoYouFeel')} style={{ display: 'flex', gap: 12 }}>
        {(Object.keys(SENTIMENT_ICONS) as Sentiment[]).map((key) => {
          const chosen = sentiment === key;
          const color = colorOf[key];
          return (
            <ChoiceTile
              key={key}
              selected={chosen}
              label={t(`feedback.sentiment.${key}`)}
              onPress={() => setSentiment(key)}
              style={{
                flex: 1,
                display: 'flex',
                flexDirection: 'column',
                alignItems: 'center',
                gap: 6,
                ...(chosen ? { backgroundColor: withAlpha(color, 0x33 / 255), border: `1px solid ${withAlpha(color, 0x80 / 255)}`, transform: 'translateY(4px)' } : {}),
              }}
            >
              <Icon name={SENTIMENT_ICONS[key]} size={26} color={chosen ? color : undefined} opacity={chosen ? 1 : 0.2} />
              <span style={{ fontSize: typography.size.caption, fontWeight: chosen ? typography.weight.bold : typography.weight.regular, color: chosen ? color : undefined, opacity: chosen ? 1 : 0.25 }}>
                {t(`feedback.sentiment.${key}`)}
              </span>
            </ChoiceTile>
          );
        })}
      </RadioGroup>
      <GroupLabel text={t('feedback.category')} />
      <RadioGroup label={t('feedback.category')} style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
        {(Object.keys(CATEGORY_ICONS) as Category[]).map((key) => {
          const chosen = category === key;
          return (
            <button
              type="button"
              role="radio"
              aria-checked={chosen}
              key={key}
              onClick={() => setCategory(key)}
              style={{
                display: 'flex',
                alignItems: 'center',
                gap: 6,
                padding: '6px 12px',
                borderRadius: 999,
                cursor: 'pointer',
                fontFamily: theme.fonts.base,
                fontSize: typography.size.caption,
                color: theme.colors.ink,
                ...(chosen
                  ? { ...theme.cardSurface(3), border: `0.5px solid ${theme.colors.inkFaint}`, fontWeight: typography.weight.bold }
                  : { backgroundColor: theme.colors.backgroundSunken, border: 'none', opacity: 0.35 }),
              }}
            >
              <Icon name={CATEGORY_ICONS[key]} size={11} />
              {t(`feedback.categories.${key}`)}
            </button>
          );
        })}
      </RadioGroup>
      <GroupLabel text={t('feedback.yourMessage')} />
      <div style={{ backgroundColor: theme.colors.backgroundSunken, borderRadius: 14, padding: 12, position: 'relative' }}>
        <textarea
          aria-label={t('feedback.yourMessage')}
          rows={5}
          maxLength={FEEDBACK_MAX_LENGTH}
          value={message}
          placeholder={t('feedback.placeholder')}
          onChange={(event) => setMessage(event.target.value.slice(0, FEEDBACK_MAX_LENGTH))}
          style={{ width: '100%', minHeight: 110, resize: 'none', border: 'none', outline: 'none', background: 'none', fontFamily: theme.fonts.base, fontSize: typography.size.label, color: theme.colors.ink, boxSizing: 'border-box' }}
        />
        <div data-testid="feedback-counter" style={{ textAlign: 'right', fontSize: typography.size.micro, opacity: message.length > 400 ? 0.6 : 0.2 }}>
          {formatNumber(message.length, i18n.language)} / {formatNumber(FEEDBACK_MAX_LENGTH, i18n.language)}
        </div>
      </div>
      {submit.isError && (
        <div role="alert" style={{ marginTop: 12, padding: 12, borderRadius: 12, backgroundColor: theme.colors.backgroundSunken, color: theme.colors.danger, fontSize: typography.size.caption }}>
          {/* A send whose answer was lost may have arrived: it is not told as not sent. */}
          {isOutcomeUnknown(submit.error) ? t('unconfirmed', { ns: 'errors' }) : SEND_FAILED_TEXT}
        </div>
      )}
      <button
        type="button"
        disabled={!ready || submit.isPending}
        onClick={send}
        style={{
          width: '100%',
          marginTop: 20,
          padding: 14,
          borderRadius: 16,
          border: 'none',
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          gap: 8,
          cursor: ready ? 'pointer' : 'default',
          fontFamily: theme.fonts.base,
          fontWeight: typography.weight.bold,
          letterSpacing: typography.tracking.wide,
          ...(ready
            ? { backgroundColor: theme.accentAt(3).fill, color: theme.accentAt(3).ink, ...theme.cardShadow(theme.colors.shadow, 4, 0.5) }
            : { backgroundColor: theme.colors.backgroundSunken, color: theme.colors.ink }),
        }}
      >
        {submit.isPending ? (
          <Spinner size={14} color={theme.accentAt(3).ink} />
        ) : (
          <Icon name="paper-plane" size={16} opacity={ready ? 0.8 : 0.2} color={ready ? theme.accentAt(3).ink : undefined} />
        )}
        {submit.isPending ? t('feedback.sending') : t('feedback.send')}
      </button>
      {hint && <div data-testid="feedback-hint" style={{ textAlign: 'center', marginTop: 10, fontSize: typography.size.caption, opacity: 0.5 }}>{t(hint)}</div>}
    </div>
  );
}
