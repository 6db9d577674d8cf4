import { useLayoutEffect, useRef, type FocusEvent } from 'react';
import { useTranslation } from 'react-i18next';
import type { DialogueSpan, DialogueTurn } from '@/api/dialogues';
import { useTheme, useThemeLayout } from '@/design';
import { DialogueSpanText } from './DialogueSpanText';

export interface DialogueTranscriptProps {
  turns: readonly DialogueTurn[];
  index: number;
  onPressSpan: (span: DialogueSpan) => void;
  /** The keyboard was on a word that playback took away, and the new turn has no word to take it. */
  onWordFocusLost?: () => void;
}

/** The turns around the current one: three before it, two after. */
export function transcriptWindow<T>(turns: readonly T[], index: number): Array<{ turn: T; position: number }> {
  const from = Math.max(0, index - 3);
  return turns.slice(from, index + 3).map((turn, offset) => ({ turn, position: from + offset }));
}

/** Fading of a turn by its distance from the current one. */
export function turnOpacity(distance: number): number {
  if (distance === 0) return 1;
  if (distance < 0) return Math.max(0.68 + 0.17 * distance, 0.26);
  return 0.4 + 0.11 * distance;
}

const FADE_BANDS = 6;

const WORD_LINK = 'a[data-span-kind]';

/**
 * Only the current turn's words are links, so when playback moves on, the word the keyboard is on
 * is taken away with the focus. The focus then goes to the new turn's first word, or to
 * `onLost` when it has none, not to the page.
 */
function useWordFocusKept(onLost: (() => void) | undefined) {
  const transcript = useRef<HTMLDivElement>(null);
  const focusedWord = useRef<Element | null>(null);
  useLayoutEffect(() => {
    const word = focusedWord.current;
    if (!word || word.isConnected) return;
    focusedWord.current = null;
    if (document.activeElement && document.activeElement !== document.body) return;
    const next = transcript.current?.querySelector<HTMLElement>(`[aria-current="step"] ${WORD_LINK}`);
    if (next) next.focus({ preventScroll: true });
    else onLost?.();
  });
  const onFocus = (event: FocusEvent) => {
    focusedWord.current = event.target.matches(WORD_LINK) ? event.target : null;
  };
  const onBlur = (event: FocusEvent) => {
    const word = event.target;
    // Left for something else while the word stays: the learner moved on. A word that playback
    // removed is gone from the page by the time this runs.
    queueMicrotask(() => {
      if (focusedWord.current === word && word.isConnected && document.activeElement !== word) focusedWord.current = null;
    });
  };
  return { transcript, onFocus, onBlur };
}

export function DialogueTranscript({ turns, index, onPressSpan, onWordFocusLost }: DialogueTranscriptProps) {
  const { i18n } = useTranslation();
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const focus = useWordFocusKept(onWordFocusLost);
  const indent = isTablet ? 120 : 36;
  const fade = isTablet ? 96 : 72;
  return (
    <div style={{ position: 'relative', flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', justifyContent: 'flex-end', overflow: 'hidden' }}>
      <div
        ref={focus.transcript}
        data-testid="transcript"
        onFocus={focus.onFocus}
        onBlur={focus.onBlur}
        style={{ display: 'flex', flexDirection: 'column', gap: isTablet ? 18 : 14, padding: isTablet ? '0 8px' : 0 }}
      >
        {transcriptWindow(turns, index).map(({ turn, position }) => {
          const distance = (turn.ordinal ?? position) - index;
          const current = distance === 0;
          const learner = turn.speaker === 'learner';
          const size = current ? (isTablet ? 28 : 21) : isTablet ? 17 : 15;
          return (
            <div
              key={position}
              data-testid="transcript-turn"
              data-current={current ? 'true' : 'false'}
              aria-current={current ? 'step' : undefined}
              style={{
                opacity: turnOpacity(distance),
                marginLeft: learner ? 0 : indent,
                marginRight: learner ? indent : 0,
                textAlign: learner ? 'left' : 'right',
                fontFamily: theme.fonts.base,
              }}
            >
              {turn.speakerLabel ? (
                <div
                  style={{
                    fontSize: 10,
                    fontWeight: 900,
                    letterSpacing: 3,
                    color: current ? theme.colors.inkMuted : theme.colors.inkFaint,
                    marginBottom: current ? 6 : 3,
                  }}
                >
                  {turn.speakerLabel.toLocaleUpperCase(i18n.language)}
                </div>
              ) : null}
              <DialogueSpanText
                text={turn.text}
                spans={turn.spans}
                inkStrong={theme.colors.ink}
                inkMuted={current ? theme.colors.ink : theme.colors.inkMuted}
                onPressSpan={current ? onPressSpan : undefined}
                style={{ fontSize: size, lineHeight: current ? 1.44 : 1.5, fontWeight: current ? 700 : 400, overflowWrap: 'anywhere' }}
              />
            </div>
          );
        })}
      </div>
      <div aria-hidden style={{ position: 'absolute', top: 0, left: 0, right: 0, height: fade, pointerEvents: 'none', display: 'flex', flexDirection: 'column' }}>
        {Array.from({ length: FADE_BANDS }, (_, band) => (
          <span key={band} style={{ flex: 1, background: theme.colors.background, opacity: (FADE_BANDS - band) / FADE_BANDS }} />
        ))}
      </div>
    </div>
  );
}
