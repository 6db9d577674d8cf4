import { animate, motion, useMotionValue, useTransform } from 'motion/react';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { apiClient } from '@/api/core';
import { useTodayVocabulary } from '@/api/vocabulary';
import { LoadFailedState, LoadingState, RefreshFailedNotice, useLoadState } from '@/components';
import { contentColumnStyle, Icon, ScreenHeading, useTheme } from '@/design';
import { bareButton, cardBorderStyle, cardShadowStyle } from '../kit';
import { WideButton } from '../results/ResultLayout';

export const FLIP_MS = 420;
type Panel = 'source' | 'examples' | null;

export function QuickPracticeScreen() {
  const theme = useTheme();
  const { t } = useTranslation('dashboard');
  const navigate = useNavigate();
  const today = useTodayVocabulary(apiClient);
  // Today's words as the service holds them: none only when it said so, never for a failed load.
  const load = useLoadState(today);
  const deck = useMemo(() => (today.data ?? []).filter((word) => !!word.definition).reverse(), [today.data]);
  const [position, setPosition] = useState(0);
  const [revealed, setRevealed] = useState(false);
  const [panel, setPanel] = useState<Panel>(null);
  const flip = useMotionValue(0);
  const frontTurn = useTransform(flip, (value) => `rotateY(${value * 180}deg)`);
  const backTurn = useTransform(flip, (value) => `rotateY(${180 + value * 180}deg)`);
  const frontOpacity = useTransform(flip, (value) => (value < 0.5 ? 1 : 0));
  const backOpacity = useTransform(flip, (value) => (value < 0.5 ? 0 : 1));
  const accent = theme.accentAt(0);
  const word = deck[position];
  const finished = deck.length > 0 && position >= deck.length;

  const back = () => {
    if (window.history.length > 1) void navigate(-1);
    else void navigate('/', { replace: true });
  };
  const reveal = () => {
    if (revealed) return;
    setRevealed(true);
    void animate(flip, 1, { duration: FLIP_MS / 1000, ease: [0.33, 1, 0.68, 1] });
  };
  const next = () => {
    flip.set(0);
    setRevealed(false);
    setPanel(null);
    setPosition((value) => value + 1);
  };

  const text = { margin: 0, fontFamily: theme.fonts.base, color: theme.colors.ink };
  const face = {
    position: 'absolute' as const,
    inset: 0,
    borderRadius: 20,
    padding: 24,
    boxSizing: 'border-box' as const,
    display: 'flex',
    flexDirection: 'column' as const,
    alignItems: 'center',
    justifyContent: 'center',
    gap: 12,
    backfaceVisibility: 'hidden' as const,
  };
  const tone = theme.cardTone(accent.fill);
  const hasSource = !!word?.sourceText?.trim();
  const hasExamples = (word?.examples?.length ?? 0) > 0;

  return (
    <div data-testid="quick-practice" style={{ ...contentColumnStyle, flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', padding: 20, boxSizing: 'border-box', gap: 20 }}>
      <ScreenHeading>{t('topSection.quickStartLabel')}</ScreenHeading>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
        <button type="button" aria-label={t('topSection.quickPractice.doneCta')} onClick={back} style={{ ...bareButton, opacity: 0.6 }}>
          <Icon name="arrow-left" size={20} color={theme.colors.ink} />
        </button>
        <span data-testid="quick-counter" style={{ ...text, fontSize: 14 }}>
          {finished ? t('topSection.quickPractice.done') : deck.length > 0 ? t('topSection.quickPractice.counter', { current: position + 1, total: deck.length }) : ''}
        </span>
        <Icon name="bolt" size={20} color={accent.fill} solid />
      </div>
      <RefreshFailedNotice loads={[today]} />
      {load.kind === 'loading' ? <LoadingState /> : null}
      {load.kind === 'failed' ? <LoadFailedState loads={[today]} /> : null}
      {load.kind === 'data' && deck.length === 0 ? (
        <p data-testid="quick-empty" style={{ ...text, margin: 'auto', fontSize: 16 }}>
          {t('topSection.emptyToday.none')}
        </p>
      ) : null}
      {finished ? (
        <div style={{ margin: 'auto', display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 16, width: '100%', maxWidth: 320 }}>
          <Icon name="bolt" size={56} color={accent.fill} solid />
          <p style={{ ...text, fontSize: 20 }}>{t('topSection.quickPractice.done')}</p>
          <WideButton text={t('topSection.quickPractice.doneCta')} onPress={back} />
        </div>
      ) : null}
      {word ? (
        <>
          <div
            data-testid="quick-card"
            role="button"
            tabIndex={0}
            onClick={reveal}
            onKeyDown={(event) => (event.key === 'Enter' || event.key === ' ' ? reveal() : undefined)}
            style={{ position: 'relative', minHeight: 260, perspective: 1200, cursor: revealed ? 'default' : 'pointer' }}
          >
            <motion.div style={{ ...face, transform: frontTurn, opacity: frontOpacity, backgroundColor: theme.colors.background, ...cardBorderStyle(theme), ...cardShadowStyle(theme) }}>
              <span style={{ ...text, fontSize: 12, letterSpacing: 1.5, opacity: 0.5 }}>{t('topSection.quickPractice.tapToReveal')}</span>
              <p style={{ ...text, fontSize: 19, lineHeight: '30px', textAlign: 'center' }}>“{word.definition}”</p>
            </motion.div>
            <motion.div data-testid="quick-back" style={{ ...face, transform: backTurn, opacity: backOpacity, ...tone.surface, ...theme.cardShadow(accent.fill) }}>
              <p style={{ ...text, color: tone.ink, fontSize: 32, fontWeight: 700, letterSpacing: 1 }}>{word.lemma}</p>
              {word.ipa ? <p style={{ ...text, color: tone.ink, fontSize: 14, opacity: 0.7 }}>{word.ipa}</p> : null}
              {word.cefrLevel ? <p style={{ ...text, color: tone.ink, fontSize: 12 }}>{word.cefrLevel.toUpperCase()}</p> : null}
            </motion.div>
          </div>
          {revealed && (hasSource || hasExamples) ? (
            <div style={{ display: 'flex', gap: 10, justifyContent: 'center' }}>
              {hasSource ? (
                <button type="button" data-testid="chip-source" aria-pressed={panel === 'source'} onClick={() => setPanel((open) => (open === 'source' ? null : 'source'))} style={{ ...bareButton, display: 'flex', gap: 6, alignItems: 'center', padding: '8px 12px', borderRadius: 12, ...cardBorderStyle(theme) }}>
                  <Icon name="quote-left" size={14} color={theme.colors.ink} />
                  <span style={{ ...text, fontSize: 12, letterSpacing: 1.5 }}>{t('topSection.quickPractice.sourceText')}</span>
                </button>
              ) : null}
              {hasExamples ? (
                <button type="button" data-testid="chip-examples" aria-pressed={panel === 'examples'} onClick={() => setPanel((open) => (open === 'examples' ? null : 'examples'))} style={{ ...bareButton, display: 'flex', gap: 6, alignItems: 'center', padding: '8px 12px', borderRadius: 12, ...cardBorderStyle(theme) }}>
                  <Icon name="list" size={14} color={theme.colors.ink} />
                  <span style={{ ...text, fontSize: 12, letterSpacing: 1.5 }}>{t('topSection.quickPractice.examples')}</span>
                </button>
              ) : null}
            </div>
          ) : null}
          {panel ? (
            <div data-testid="quick-panel" data-scrollbar="hidden" style={{ maxHeight: 148, overflowY: 'auto', backgroundColor: theme.colors.backgroundSunken, border: `1px solid ${theme.colors.borderFaint}`, borderRadius: 14, padding: 14 }}>
              {panel === 'source' ? (
                <p style={{ ...text, fontSize: 14 }}>“{word.sourceText}”</p>
              ) : (
                (word.examples ?? []).map((example, index) => (
                  <p key={index} style={{ ...text, fontSize: 14, marginBottom: 6 }}>
                    <span style={{ color: accent.fill }}>·</span> {example}
                  </p>
                ))
              )}
            </div>
          ) : null}
          <WideButton
            testId="quick-next"
            text={revealed ? `${t('topSection.quickPractice.next')} →` : t('topSection.quickPractice.tapToReveal')}
            onPress={revealed ? next : reveal}
          />
        </>
      ) : null}
    </div>
  );
}
