import type { CSSProperties } from 'react';
import { hardShadow, spacing, withAlpha, type Theme } from '@/design';
import { PHRASE_TYPES } from './exerciseTypes';

export type AnswerTileState = 'idle' | 'selected' | 'correct' | 'wrong';

export const cardShadowStyle = (theme: Theme): CSSProperties => theme.cardShadow(theme.colors.shadow, 5, 1);

export const cardBorderStyle = (theme: Theme): CSSProperties => ({
  borderWidth: 0.35,
  borderStyle: 'solid',
  borderColor: theme.colors.inkFaint,
});

export const questionCardStyle = (theme: Theme): CSSProperties => ({
  backgroundColor: theme.colors.background,
  borderRadius: 24,
  padding: spacing.xxl,
  ...cardBorderStyle(theme),
  ...cardShadowStyle(theme),
});

/** The phrase accent rail: a left border on the five phrase types only. */
export const familyRailStyle = (theme: Theme, type: string): CSSProperties =>
  PHRASE_TYPES.has(type)
    ? { borderLeftWidth: 4, borderLeftStyle: 'solid', borderLeftColor: theme.onGround(theme.accentAt(4).fill) }
    : {};

export function tileColor(theme: Theme, state: AnswerTileState): string {
  if (state === 'correct') return theme.colors.positive;
  if (state === 'wrong') return theme.colors.danger;
  if (state === 'selected') return theme.colors.ink;
  return theme.colors.inkFaint;
}

export function answerTileStyle(theme: Theme, state: AnswerTileState = 'idle', lifted = true): CSSProperties {
  const color = tileColor(theme, state);
  const verdict = state === 'correct' || state === 'wrong';
  const style: CSSProperties = {
    borderStyle: 'solid',
    borderWidth: state === 'idle' ? 0.2 : 0.5,
    borderColor: color,
    backgroundColor: !lifted && verdict ? withAlpha(color, 0.14) : theme.colors.background,
    color: theme.colors.ink,
  };
  if (!lifted) return style;
  return { ...style, ...(state === 'idle' ? theme.cardShadow(theme.colors.shadow, 5, 1) : hardShadow(color, 1, 5)) };
}

export const actionButtonStyle = (theme: Theme, color: string): CSSProperties => ({
  backgroundColor: color,
  ...cardBorderStyle(theme),
  ...cardShadowStyle(theme),
});

export const embossedTextStyle = (theme: Theme): CSSProperties => theme.emboss();

/** Caption-size small heading over a prompt. */
export const smallHeadingStyle = (theme: Theme, opacity = 0.45): CSSProperties => ({
  fontFamily: theme.fonts.base,
  fontSize: 12,
  fontWeight: 800,
  letterSpacing: 1.5,
  color: theme.colors.ink,
  opacity,
  margin: 0,
});

/** Title-size prompt text. */
export const promptTextStyle = (theme: Theme): CSSProperties => ({
  fontFamily: theme.fonts.base,
  fontSize: 20,
  lineHeight: '30px',
  color: theme.colors.ink,
  margin: 0,
  overflowWrap: 'anywhere',
});

/** A plain button reset: the kit draws its own surfaces. */
export const bareButton: CSSProperties = {
  appearance: 'none',
  border: 'none',
  background: 'none',
  padding: 0,
  margin: 0,
  font: 'inherit',
  color: 'inherit',
  cursor: 'pointer',
};
