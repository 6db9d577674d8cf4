import { useLayoutEffect, useRef, useState, type CSSProperties, type RefObject } from 'react';
import { EASE_IN, EASE_OUT, cancelAnimations, playKeyframes, useReducedMotion } from '@/design';
import { useLoopInterval } from '@/hooks/usePageActivity';

export interface RollingWordProps {
  words: readonly string[];
  colors?: readonly string[];
  style?: CSSProperties;
  intervalMs?: number;
}

const DEFAULT_FONT_SIZE = 14;
const SLIDE_PX = 16;
const SLIDE_MS = 240;

function numeric(value: CSSProperties['fontSize'] | CSSProperties['lineHeight']): number | undefined {
  return typeof value === 'number' ? value : undefined;
}

// Wide (East Asian) characters take a whole em; the 0.6 em of a Latin character would clip them.
const WIDE_CHARACTER = /[\u1100-\u115F\u2E80-\uA4CF\uAC00-\uD7A3\uF900-\uFAFF\uFE30-\uFE4F\uFF00-\uFF60\uFFE0-\uFFE6]/u;

/** A word's width in ems, as the box reckons it. */
export function wordWidthInEms(word: string): number {
  return Array.from(word).reduce((sum, character) => sum + (WIDE_CHARACTER.test(character) ? 1 : 0.6), 0);
}

/** The box fits the longest word on one line, so the line around it never reflows. */
export function rollingWordBox(words: readonly string[], style: CSSProperties | undefined, fontScale = 1) {
  const fontSize = numeric(style?.fontSize) ?? DEFAULT_FONT_SIZE;
  const widest = words.reduce((max, word) => Math.max(max, wordWidthInEms(word)), 0);
  const width = Math.ceil(widest * fontSize * fontScale) + 2;
  const height = numeric(style?.lineHeight) ?? Math.ceil(1.3 * fontSize);
  return { width, height };
}

/** Cycles through its words, one at a time, sliding each up and out before the next slides in. */
export function RollingWord({ words, colors, style, intervalMs = 2200 }: RollingWordProps) {
  const reduceMotion = useReducedMotion();
  const wordsKey = words.join('\u0000');
  // A new list starts again from its first word; the same words in a new array do not.
  const [position, setPosition] = useState({ key: wordsKey, index: 0 });
  const index = position.key === wordsKey ? position.index : 0;
  useLoopInterval(
    () => setPosition((current) => ({ key: wordsKey, index: ((current.key === wordsKey ? current.index : 0) + 1) % words.length })),
    intervalMs,
    words.length > 1,
  );

  const target = { id: `${index}-${words[index] ?? ''}`, word: words[index] ?? '', color: colors?.[index] };
  // The word on show lags the target while the old one slides out.
  const [shown, slideRef] = useSlide(target, reduceMotion);

  const box = rollingWordBox(words, style);
  const text: CSSProperties = {
    ...style,
    lineHeight: `${box.height}px`,
    color: shown.color ?? style?.color,
    display: 'block',
    whiteSpace: 'nowrap',
  };

  return (
    <span
      data-testid="rolling-word"
      style={{ display: 'inline-block', position: 'relative', overflow: 'hidden', verticalAlign: 'bottom', ...box }}
    >
      <span ref={slideRef} style={text}>
        {shown.word}
      </span>
    </span>
  );
}

interface Slide {
  id: string;
  word: string;
  color: string | undefined;
}

/**
 * Shows `target`: the word on show slides up and out, then the new one slides up and in. With
 * reduced motion the word changes in place. Returns the slide on show and its element's ref.
 */
function useSlide(target: Slide, still: boolean): [Slide, RefObject<HTMLSpanElement | null>] {
  const [shown, setShown] = useState(target);
  const element = useRef<HTMLSpanElement | null>(null);
  const latest = useRef(target);
  const entering = useRef(false);
  const changed = shown.id !== target.id;
  useLayoutEffect(() => {
    latest.current = target;
  });

  useLayoutEffect(() => {
    const node = element.current;
    if (!changed) return undefined;
    if (still || !node) {
      setShown(latest.current);
      return undefined;
    }
    let live = true;
    void playKeyframes(
      node,
      [
        { transform: 'translateY(0px)', opacity: 1 },
        { transform: `translateY(${-SLIDE_PX}px)`, opacity: 0 },
      ],
      { duration: SLIDE_MS, easing: EASE_IN, fill: 'forwards' },
    ).then((finished) => {
      if (!live || !finished) return;
      entering.current = true;
      setShown(latest.current);
    });
    return () => {
      live = false;
      cancelAnimations(node);
    };
  }, [changed, still]);

  // Runs in the commit that swaps the word, so the new one never shows at rest before it slides in.
  useLayoutEffect(() => {
    const node = element.current;
    if (!entering.current || !node) return;
    entering.current = false;
    void playKeyframes(
      node,
      [
        { transform: `translateY(${SLIDE_PX}px)`, opacity: 0 },
        { transform: 'translateY(0px)', opacity: 1 },
      ],
      { duration: SLIDE_MS, easing: EASE_OUT },
    );
  }, [shown.id]);

  return [still ? target : shown, element];
}
