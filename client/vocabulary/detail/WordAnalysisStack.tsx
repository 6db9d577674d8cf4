import { motion } from 'motion/react';
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type KeyboardEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import type { WordLog } from '@/api/practice/wordLogs';
import type { Vocabulary } from '@/api/vocabulary';
import { RuledText, useTapFeedback, type ReportIssue } from '@/components';
import { Icon, typography, useBoxWidth, useTheme } from '@/design';
import { openExternalUrl } from '@/services/links';
import {
  buildWordCards,
  createWheelStepper,
  definitionCaption,
  drawingOrder,
  FRONT_AT_START,
  stepFront,
  type SourceLine,
} from './wordCards';
import { useStackDrag } from './useStackDrag';
import { WordLogChart } from './WordLogChart';

export interface WordAnalysisStackProps {
  vocabulary: Vocabulary;
  translation: { translation?: string; definition?: string } | undefined;
  metadataText: string;
  wordLog?: WordLog;
  sourceLine: SourceLine | null;
  onPressReport: (issue: ReportIssue) => void;
  showBack?: boolean;
  /** Told true when a drag of the stack starts and false when it ends, so a scroller can hold still. */
  onDragActiveChange?: (active: boolean) => void;
}

const PEEK = 52;
const TOP = 10;
const FRONT_MIN = 210;
const COPIED_MS = 1400;
const LAYOUT_TRANSITION = { duration: 0.25, ease: 'easeInOut' } as const;
const EASE_OUT_QUAD = 'cubic-bezier(0.25, 0.46, 0.45, 0.94)';
const KEY_STEPS: Readonly<Record<string, 'up' | 'down'>> = { ArrowUp: 'up', ArrowDown: 'down' };

/** Five stacked cards (source text, synonyms, examples, logbook, definition); one is in front. */
export function WordAnalysisStack({
  vocabulary,
  translation,
  metadataText,
  wordLog,
  sourceLine,
  onPressReport,
  showBack = true,
  onDragActiveChange,
}: WordAnalysisStackProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('vocabulary');
  const navigate = useNavigate();
  const tap = useTapFeedback();
  const cards = useMemo(() => buildWordCards(vocabulary, translation), [vocabulary, translation]);
  const caption = definitionCaption(translation);
  const [front, setFront] = useState(FRONT_AT_START);
  const [copied, setCopied] = useState<string | null>(null);
  const [revealed, setRevealed] = useState(false);
  const [hovered, setHovered] = useState<number | null>(null);
  const [frontHeight, setFrontHeight] = useState(FRONT_MIN);
  const frontBox = useRef<HTMLDivElement>(null);
  const stack = useRef<HTMLDivElement>(null);
  const copiedTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const wheel = useRef(createWheelStepper());
  const { ref: widthBox, width } = useBoxWidth<HTMLDivElement>();
  const drag = useStackDrag({
    front: frontBox,
    frontKey: cards[front]?.key,
    onStep: (direction) => setFront((current) => stepFront(current, direction)),
    onDragActiveChange,
  });

  useEffect(() => () => {
    if (copiedTimer.current) clearTimeout(copiedTimer.current);
  }, []);

  useLayoutEffect(() => {
    const element = frontBox.current;
    if (!element) return;
    const update = () => setFrontHeight(Math.max(FRONT_MIN, element.scrollHeight));
    update();
    const observer = new ResizeObserver(update);
    observer.observe(element);
    return () => observer.disconnect();
  }, [front]);

  // The wheel steps the stack instead of scrolling the page (a passive listener could not prevent that).
  useEffect(() => {
    const element = stack.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const direction = wheel.current(event.deltaX, event.deltaY, event.timeStamp || Date.now());
      if (direction) setFront((current) => stepFront(current, direction));
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    return () => element.removeEventListener('wheel', onWheel);
  }, []);

  const copy = (key: string, text: string) => {
    tap();
    void navigator.clipboard?.writeText(text).catch(() => undefined);
    setCopied(key);
    if (copiedTimer.current) clearTimeout(copiedTimer.current);
    copiedTimer.current = setTimeout(() => setCopied(null), COPIED_MS);
  };

  const colourOf = (colour: number | 'danger') => (colour === 'danger' ? theme.colors.danger : theme.accentAt(colour).fill);
  const order = drawingOrder(front);
  const rule: CSSProperties = { height: 2, borderTop: '1px solid rgba(0, 0, 0, 0.18)', borderBottom: '1px solid rgba(255, 255, 255, 0.07)' };
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const direction = KEY_STEPS[event.key];
    if (!direction || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    setFront((current) => stepFront(current, direction));
  };

  return (
    <div ref={widthBox} style={{ flex: 1, display: 'flex', flexDirection: 'column', fontFamily: theme.fonts.base }}>
      <div
        ref={stack}
        data-testid="word-stack"
        data-front={cards[front]?.key}
        role="group"
        aria-label={t('detail.cards')}
        aria-keyshortcuts="ArrowUp ArrowDown"
        tabIndex={0}
        onKeyDown={onKeyDown}
        onPointerDown={drag.onPointerDown}
        onClickCapture={drag.onClickCapture}
        // The stack handles vertical touch moves itself, and its cards are not for selecting text.
        style={{ position: 'relative', flexShrink: 0, height: TOP + PEEK * 4 + frontHeight + 20, touchAction: 'none', userSelect: 'none', WebkitUserSelect: 'none' }}
      >
        {order.map((cardIndex, k) => {
          const card = cards[cardIndex];
          if (!card) return null;
          const isFront = k === order.length - 1;
          const tone = theme.cardTone(colourOf(card.colour), card.colour === 'danger' ? theme.inkOn(theme.colors.danger) : undefined);
          const inset = isFront ? 0 : 7 * (4 - k);
          const footer =
            card.key === 'logbook' && sourceLine ? (
              <span style={{ display: 'flex', alignItems: 'center', gap: 6, minWidth: 0 }}>
                <Icon name={sourceLine.icon} size={12} color={tone.ink} />
                {/* A card behind the front one shows its source but offers nothing to press: it is covered. */}
                {sourceLine.url && isFront ? (
                  <button
                    type="button"
                    data-testid="source-link"
                    onClick={() => void openExternalUrl(sourceLine.url ?? '')}
                    style={{ background: 'none', border: 'none', padding: 0, cursor: 'pointer', color: tone.ink, font: 'inherit', display: 'inline-flex', alignItems: 'center', gap: 4 }}
                  >
                    {sourceLine.label}
                    <Icon name="arrow-up-right-from-square" size={10} color={tone.ink} />
                  </button>
                ) : (
                  <span>{sourceLine.label}</span>
                )}
                {sourceLine.date && <span style={{ marginLeft: 6 }}>{upper(sourceLine.date)}</span>}
              </span>
            ) : (
              <span>{upper(metadataText)}</span>
            );
          return (
            <motion.div
              key={card.key}
              layout
              transition={LAYOUT_TRANSITION}
              data-card={card.key}
              ref={isFront ? frontBox : undefined}
              onClick={isFront ? undefined : () => setFront(cardIndex)}
              onPointerEnter={isFront ? undefined : () => setHovered(cardIndex)}
              onPointerLeave={isFront ? undefined : () => setHovered((current) => (current === cardIndex ? null : current))}
              style={{
                position: 'absolute',
                top: TOP + PEEK * k,
                left: inset,
                right: inset,
                minHeight: FRONT_MIN,
                height: isFront ? undefined : frontHeight,
                boxSizing: 'border-box',
                borderRadius: 18,
                padding: '14px 18px',
                display: 'flex',
                flexDirection: 'column',
                cursor: isFront ? 'default' : 'pointer',
                // A card behind rises under the pointer; the front card's `translate` is the drag's.
                ...(isFront
                  ? {}
                  : hovered === cardIndex
                    ? { translate: '0 -10px', transition: `translate 130ms ${EASE_OUT_QUAD}` }
                    : { translate: '0 0', transition: `translate 110ms ${EASE_OUT_QUAD}` }),
                overflow: 'hidden',
                color: tone.ink,
                ...tone.surface,
                ...theme.cardShadow(theme.colors.shadow, 3),
              }}
            >
              <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', minHeight: 24, opacity: isFront ? 1 : 0.5 }}>
                <span style={{ fontSize: typography.size.caption, fontWeight: typography.weight.black, letterSpacing: typography.tracking.wider }}>
                  {copied === card.key ? t('detail.copied') : t(card.titleKey)}
                </span>
                {isFront && card.copyText && (
                  <button
                    type="button"
                    aria-label={t('detail.copy')}
                    onClick={() => copy(card.key, card.copyText ?? '')}
                    style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', display: 'flex' }}
                  >
                    <Icon name={copied === card.key ? 'check' : 'copy'} size={14} color={tone.ink} />
                  </button>
                )}
              </div>
              {isFront && (
                <>
                  <div aria-hidden style={{ ...rule, marginTop: 8 }} />
                  <div data-testid="card-body" style={{ marginTop: 22, fontSize: typography.size.body, lineHeight: '24px', whiteSpace: 'pre-wrap' }}>
                    {card.key === 'logbook' ? (
                      wordLog && wordLog.reviews.length > 0 ? (
                        <>
                          <WordLogChart reviews={wordLog.reviews} nextDueAt={wordLog.nextDueAt} ink={tone.ink} width={Math.max(160, (width ?? 200) - 40)} />
                          <div style={{ fontSize: typography.size.caption }}>
                            {t('detail.log.summary', { count: wordLog.reviews.length, misses: wordLog.missCount, box: wordLog.currentBox })}
                          </div>
                        </>
                      ) : (
                        t('detail.log.empty')
                      )
                    ) : card.marked.length > 0 ? (
                      card.marked.map((line) => <div key={line}>{line}</div>)
                    ) : (
                      card.body
                    )}
                    {card.key === 'definition' && caption && (
                      <button
                        type="button"
                        aria-label={t('detail.reveal')}
                        aria-pressed={revealed}
                        onClick={() => setRevealed((value) => !value)}
                        style={{ display: 'block', marginTop: 12, background: 'none', border: 'none', padding: 0, cursor: 'pointer', color: tone.ink, font: 'inherit', textAlign: 'left' }}
                      >
                        {revealed ? caption : <RuledText text={caption} color={tone.ink} />}
                      </button>
                    )}
                  </div>
                  <div style={{ flex: 1, minHeight: 18 }} />
                  <div aria-hidden style={rule} />
                </>
              )}
              <div
                style={{
                  marginTop: isFront ? 8 : 'auto',
                  display: 'flex',
                  alignItems: 'center',
                  justifyContent: 'space-between',
                  gap: 8,
                  fontSize: typography.size.micro,
                  fontWeight: typography.weight.bold,
                  letterSpacing: typography.tracking.wide,
                  opacity: isFront ? 0.8 : 0.45,
                }}
              >
                {footer}
                {isFront && card.reportIssue && (
                  <button
                    type="button"
                    aria-label={t('detail.report')}
                    onClick={() => card.reportIssue && onPressReport(card.reportIssue)}
                    style={{ background: 'none', border: 'none', padding: 4, cursor: 'pointer', display: 'flex' }}
                  >
                    <Icon name="flag" size={12} color={tone.ink} />
                  </button>
                )}
              </div>
            </motion.div>
          );
        })}
      </div>
      {showBack && (
        <button
          type="button"
          onClick={() => void navigate(-1)}
          style={{ alignSelf: 'flex-start', height: 34, marginTop: 'auto', marginBottom: 'calc(12px + env(safe-area-inset-bottom, 0px))', background: 'none', border: 'none', cursor: 'pointer', color: theme.colors.ink, fontFamily: theme.fonts.base, fontSize: typography.size.label, fontWeight: typography.weight.bold }}
        >
          {t('detail.back')}
        </button>
      )}
    </div>
  );
}
