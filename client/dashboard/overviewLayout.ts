// Sizes of the overview card's greeting block and of the level badge beside it.
import {
  measureEngravedBaselineY,
  measureEngravedBoxHeight,
  measureEngravedCapHeight,
  measureEngravedMaxFontSize,
} from '@/design';

export interface GreetingLayout {
  textWidth: number;
  greetingSize: number;
  nameSize: number;
  badgeSize: number;
  /** Top of the badge's box from the top of the block. */
  badgeTop: number;
  /** How far the badge's right edge stands outside the block. */
  badgeOutside: number;
  minHeight: number;
}

interface Variant {
  minText: number;
  maxGreeting: number;
  nameDrop: number;
  minName: number;
  minBadge: number;
  badgeShare: number;
  badgeDrop: number;
  badgeOutside: number;
}

const NARROW: Variant = { minText: 140, maxGreeting: 30, nameDrop: 6, minName: 18, minBadge: 20, badgeShare: 0.85, badgeDrop: 12, badgeOutside: 18 };
const WIDE: Variant = { minText: 220, maxGreeting: 52, nameDrop: 4, minName: 20, minBadge: 24, badgeShare: 0.78, badgeDrop: 16, badgeOutside: 28 };

function layout(variant: Variant, greeting: string, textWidth: number, family: string, badgeLift: number, hasLevel: boolean): GreetingLayout {
  const greetingSize = Math.min(variant.maxGreeting, Math.floor(measureEngravedMaxFontSize(greeting, textWidth, family)));
  const nameSize = Math.max(variant.minName, greetingSize - variant.nameDrop);
  const capTop = (size: number) => measureEngravedBaselineY(size) - measureEngravedCapHeight(size, family);
  const q = capTop(greetingSize);
  const j = measureEngravedBoxHeight(greetingSize) + 4 + measureEngravedBaselineY(nameSize);
  const u = measureEngravedCapHeight(100, family) / 100;
  // The badge's capitals span a share of the distance from the greeting's cap top to the name's baseline.
  const badgeSize = Math.max(variant.minBadge, Math.round(((j - q) / u) * variant.badgeShare));
  const p = q - capTop(badgeSize) + badgeLift;
  const lines = measureEngravedBoxHeight(greetingSize) + 4 + measureEngravedBoxHeight(nameSize);
  return {
    textWidth,
    greetingSize,
    nameSize,
    badgeSize,
    badgeTop: p - variant.badgeDrop,
    badgeOutside: variant.badgeOutside,
    minHeight: Math.max(lines, hasLevel ? p + measureEngravedBoxHeight(badgeSize) : 0) + 12,
  };
}

export function narrowGreetingLayout(greeting: string, width: number, hasLevel: boolean, family: string): GreetingLayout {
  const textWidth = Math.max(NARROW.minText, width - 64 - (hasLevel ? 98 : 0));
  return layout(NARROW, greeting, textWidth, family, 6, hasLevel);
}

export function wideGreetingLayout(
  greeting: string,
  availableWidth: number,
  ribbonWidth: number,
  family: string,
  inHostShell: boolean,
): GreetingLayout {
  const ribbon = Math.max(ribbonWidth, 150);
  const textWidth = Math.max(WIDE.minText, availableWidth - 52 - ribbon - 28);
  return layout(WIDE, greeting, textWidth, family, inHostShell ? 18 : 12, true);
}
