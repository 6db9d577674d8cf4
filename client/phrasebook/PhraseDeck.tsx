import { useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import type { PhraseLog, UserPhrase } from '@/api/phrasebook';
import { Icon, Spinner, typography, useFocusHandOver, useTheme, useThemeLayout } from '@/design';
import { anyLoadFailed, useTapFeedback, type TypedLoad } from '@/components';
import { useSpeak } from '@/services';
import { buildDeckCards, DECK_STEP, deckHeight, deckSlots, formatDay, stepFront, type DeckCard, type DeckStep } from './deckModel';
import { MeaningReveal } from './MeaningReveal';
import { PhraseLogBars } from './PhraseLogBars';
import { selectedRendering } from './labels';
import { usePhraseDeckGestures } from './usePhraseDeckGestures';

export interface PhraseDeckProps {
  phrase: UserPhrase;
  /** The phrase's review history as it loads: until it is known the logbook claims none. */
  log: TypedLoad<PhraseLog>;
  onSelectRendering: (index: number) => void;
  onDragActiveChange?: (active: boolean) => void;
  isUpdating?: boolean;
}

const UNMEASURED_HEIGHT = 300;
const HOVER_RISE = 10;

function DoubleRule() {
  return (
    <div aria-hidden style={{ display: 'flex', flexDirection: 'column' }}>
      <span style={{ height: 1, background: 'rgba(0,0,0,0.18)' }} />
      <span style={{ height: 1, background: 'rgba(255,255,255,0.07)' }} />
    </div>
  );
}

function Figure({ label, value, ink }: { label: string; value: string; ink: string }) {
  const { i18n } = useTranslation();
  return (
    <div style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 2 }}>
      <span style={{ fontSize: typography.size.micro, fontWeight: 900, letterSpacing: 1.5, color: ink, opacity: 0.7 }}>
        {label.toLocaleUpperCase(i18n.language)}
      </span>
      <span style={{ fontSize: typography.size.title, fontWeight: 900, color: ink }}>{value}</span>
    </div>
  );
}

function LogbookBody({ load, ink }: { load: TypedLoad<PhraseLog>; ink: string }) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const log = load.data;
  if (!log) {
    if (!anyLoadFailed([load])) return <Spinner color={ink} />;
    return (
      <button
        type="button"
        data-testid="logbook-load-failed"
        onClick={() => void load.refetch()}
        style={{ margin: 0, padding: 0, background: 'none', border: 'none', cursor: 'pointer', textAlign: 'left', fontFamily: theme.fonts.base, color: theme.colors.danger, fontSize: typography.size.label, lineHeight: 1.5 }}
      >
        {t('deck.logLoadFailed')}
      </button>
    );
  }
  const reviews = log.reviews;
  if (reviews.length === 0) {
    return <p style={{ margin: 0, color: ink, fontSize: typography.size.label, lineHeight: 1.5 }}>{t('deck.logEmpty')}</p>;
  }
  const box = log.currentBox ?? 1;
  return (
    <div style={{ display: 'flex', flexDirection: 'column', gap: 14 }}>
      <span style={{ color: ink, fontSize: typography.size.label, fontWeight: 700 }}>
        {t('deck.logSummary', { count: reviews.length, misses: log.missCount ?? 0, box })}
      </span>
      <PhraseLogBars reviews={reviews} ink={ink} danger={theme.colors.danger} />
      <div style={{ display: 'flex', gap: 12 }}>
        <Figure label={t('deck.logBox')} value={formatNumber(box, i18n.language)} ink={ink} />
        <Figure label={t('deck.logReviews')} value={formatNumber(reviews.length, i18n.language)} ink={ink} />
        <Figure label={t('deck.logNext')} value={formatDay(log.nextDueAt, i18n.language, false) ?? '\u2014'} ink={ink} />
      </div>
    </div>
  );
}

function AlternativesBody({
  phrase,
  ink,
  isUpdating,
  onSelectRendering,
  revealed,
  onToggleReveal,
}: {
  phrase: UserPhrase;
  ink: string;
  isUpdating: boolean;
  onSelectRendering: (index: number) => void;
  revealed: ReadonlySet<string>;
  onToggleReveal: (text: string) => void;
}) {
  const { t, i18n } = useTranslation('phrasebook');
  const rows = phrase.renderings.map((rendering, index) => ({ rendering, index })).filter(({ index }) => index !== phrase.selectedIndex);
  return (
    <div style={{ display: 'flex', flexDirection: 'column' }}>
      {rows.map(({ rendering, index }, row) => (
        <div
          key={`${index}-${rendering.text}`}
          data-testid="alternative-row"
          style={{
            display: 'flex',
            gap: 10,
            padding: '10px 0',
            borderTop: row > 0 ? `1px solid ${ink}22` : 'none',
            alignItems: 'flex-start',
          }}
        >
          <span style={{ opacity: 0.5, color: ink, fontSize: typography.size.body }}>{'\u2248'}</span>
          <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 6 }}>
            <span style={{ color: ink, fontSize: typography.size.body, fontWeight: 700, overflowWrap: 'anywhere' }}>{rendering.text}</span>
            <MeaningReveal
              text={rendering.backTranslation}
              isRevealed={revealed.has(rendering.text)}
              onToggle={() => onToggleReveal(rendering.text)}
              color={ink}
            />
          </div>
          <button
            type="button"
            disabled={isUpdating}
            onClick={() => onSelectRendering(index)}
            style={{
              flexShrink: 0,
              height: 30,
              padding: '0 12px',
              borderRadius: 999,
              border: `1px solid ${ink}`,
              background: 'transparent',
              color: ink,
              opacity: isUpdating ? 0.4 : 0.7,
              fontFamily: 'inherit',
              fontSize: typography.size.micro + 1,
              fontWeight: 900,
              letterSpacing: 1.2,
              cursor: isUpdating ? 'default' : 'pointer',
            }}
          >
            {t('deck.learnThis').toLocaleUpperCase(i18n.language)}
          </button>
        </div>
      ))}
    </div>
  );
}

function HowToSayBody({ phrase, ink }: { phrase: UserPhrase; ink: string }) {
  const { isTablet } = useThemeLayout();
  const chosen = selectedRendering(phrase.renderings, phrase.selectedIndex);
  if (!chosen) return null;
  const size = isTablet ? typography.size.display : typography.size.heading;
  return (
    <div>
      <p style={{ margin: 0, color: ink, fontSize: size, fontWeight: 700, lineHeight: 1.3, overflowWrap: 'anywhere' }}>{chosen.text}</p>
      {chosen.kind === 'frame' && chosen.frame ? (
        <p style={{ margin: '14px 0 0', color: ink, fontSize: typography.size.body }}>{chosen.frame}</p>
      ) : null}
    </div>
  );
}

function Speaker({ text, language, ink }: { text: string; language: string; ink: string }) {
  const { t } = useTranslation('phrasebook');
  const theme = useTheme();
  const speech = useSpeak(language);
  // Without speech synthesis (the Linux host's web view has none) the speaker is not offered.
  if (!speech.isSupported) return null;
  return (
    <button
      type="button"
      aria-label={t('deck.speak')}
      onClick={() => speech.speak(text)}
      style={{ width: 36, height: 36, border: 'none', background: 'none', cursor: 'pointer', display: 'flex', alignItems: 'center', justifyContent: 'center' }}
    >
      <Icon
        name={speech.isSpeaking ? 'volume-high' : 'volume-low'}
        size={20}
        color={speech.isSpeaking ? theme.colors.warning : ink}
      />
    </button>
  );
}

export function PhraseDeck({ phrase, log, onSelectRendering, onDragActiveChange, isUpdating = false }: PhraseDeckProps) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const tap = useTapFeedback();
  const cards = useMemo(() => buildDeckCards(phrase, t, i18n.language), [phrase, t, i18n.language]);
  const count = cards.length;
  const [front, setFront] = useState(count - 1);
  const [hovered, setHovered] = useState<number | null>(null);
  const [measured, setMeasured] = useState<number | null>(null);
  // Kept here rather than in the alternatives card, which unmounts whenever another card comes to the front.
  const [revealed, setRevealed] = useState<ReadonlySet<string>>(() => new Set());
  const toggleReveal = (text: string) =>
    setRevealed((current) => {
      const next = new Set(current);
      if (next.has(text)) next.delete(text);
      else next.add(text);
      return next;
    });
  const frontRef = useRef<HTMLDivElement | null>(null);
  const deckRef = useRef<HTMLDivElement | null>(null);

  // Another phrase, or another number of cards, starts again from the last card.
  useEffect(() => {
    setFront(count - 1);
  }, [phrase.id, count]);

  const step = (direction: DeckStep) => {
    tap();
    setFront((current) => stepFront(current, count, direction));
  };
  const gestures = usePhraseDeckGestures(deckRef, step, onDragActiveChange);
  // A card brought forward stops being a button, and a rendering chosen leaves the alternatives.
  useFocusHandOver(deckRef);

  const minHeight = isTablet ? 260 : 210;
  useLayoutEffect(() => {
    const element = frontRef.current;
    if (!element) return undefined;
    const read = () => setMeasured(element.offsetHeight);
    read();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(read);
    observer.observe(element);
    return () => observer.disconnect();
  }, [front, phrase.id, count]);
  const frontHeight = Math.max(minHeight, measured ?? UNMEASURED_HEIGHT);
  const safeFront = Math.min(Math.max(front, 0), count - 1);

  const bodyOf = (card: DeckCard, ink: string): ReactNode => {
    if (card.key === 'alternatives') {
      return (
        <AlternativesBody
          phrase={phrase}
          ink={ink}
          isUpdating={isUpdating}
          onSelectRendering={onSelectRendering}
          revealed={revealed}
          onToggleReveal={toggleReveal}
        />
      );
    }
    if (card.key === 'logbook') return <LogbookBody load={log} ink={ink} />;
    return <HowToSayBody phrase={phrase} ink={ink} />;
  };

  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  return (
    <div
      ref={deckRef}
      data-testid="phrase-deck"
      data-front={cards[safeFront]?.key}
      onPointerDown={gestures.onPointerDown}
      style={{
        position: 'relative',
        height: deckHeight(count, frontHeight),
        transform: `translateY(${gestures.offset}px)`,
        transition: gestures.offset === 0 ? 'transform 180ms ease-out' : 'none',
        touchAction: 'none',
        userSelect: 'none',
        fontFamily: theme.fonts.base,
      }}
    >
      {deckSlots(count, safeFront).map((slot) => {
        const card = cards[slot.card];
        if (!card) return null;
        const tone = theme.cardTone(theme.accentAt(card.accent).fill);
        const rise = !slot.isFront && hovered === slot.card ? HOVER_RISE : 0;
        const frame = {
          ...tone.surface,
          position: 'absolute' as const,
          top: slot.top - rise,
          left: slot.inset,
          right: slot.inset,
          borderRadius: 18,
          boxSizing: 'border-box' as const,
          transition: 'top 160ms ease-out',
          ...theme.cardShadow(theme.colors.shadow, 3, 0.35),
        };
        if (!slot.isFront) {
          return (
            <button
              key={card.key}
              type="button"
              aria-label={card.title}
              onClick={(event) => {
                // A click from the keyboard (detail 0) is always a press; one ending a drag never is.
                if (event.detail !== 0 && gestures.wasDragged()) return;
                tap();
                setFront(slot.card);
              }}
              onPointerEnter={() => setHovered(slot.card)}
              onPointerLeave={() => setHovered(null)}
              // Only its top strip shows above the card in front: the button ends there, and its ring
              // is drawn inside that strip, on the card's own colour. Outside it, the card in front
              // would hide the ring's lower edge and the rest would lie on the page, which the card's
              // ink need not stand out from (a light card in the dark scheme).
              data-focus-ring="inset-wide"
              style={{
                ...frame,
                height: DECK_STEP + rise,
                // The ring lies on the card's own colour: it takes the card's ink.
                ['--quillo-focus-ring' as string]: tone.ink,
                borderBottomLeftRadius: 0,
                borderBottomRightRadius: 0,
                padding: '14px 18px',
                display: 'flex',
                alignItems: 'flex-start',
                cursor: 'pointer',
                font: 'inherit',
                textAlign: 'start',
              }}
            >
              <span style={{ color: tone.ink, opacity: 0.5, fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 2 }}>
                {upper(card.title)}
              </span>
            </button>
          );
        }
        return (
          <div
            key={card.key}
            ref={frontRef}
            role="group"
            aria-label={card.title}
            data-testid="deck-front"
            style={{ ...frame, minHeight, padding: '14px 18px 12px', display: 'flex', flexDirection: 'column' }}
          >
            <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', minHeight: 36 }}>
              <span role="heading" aria-level={3} style={{ color: tone.ink, fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 2 }}>
                {upper(card.title)}
              </span>
              {card.speakText ? <Speaker text={card.speakText} language={phrase.targetLanguage} ink={tone.ink} /> : null}
            </div>
            <DoubleRule />
            <div style={{ marginTop: 22 }}>{bodyOf(card, tone.ink)}</div>
            <div style={{ flex: 1, minHeight: 18 }} />
            <DoubleRule />
            <div
              style={{
                display: 'flex',
                justifyContent: 'space-between',
                gap: 12,
                paddingTop: 8,
                color: tone.ink,
                opacity: 0.7,
                fontSize: typography.size.micro,
                fontWeight: 900,
                letterSpacing: 1.5,
              }}
            >
              <span>{upper(card.footerLeft)}</span>
              <span style={{ textAlign: 'end' }}>{upper(card.footerRight)}</span>
            </div>
          </div>
        );
      })}
    </div>
  );
}
