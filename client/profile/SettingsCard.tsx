// The entry cards of the profile screen: one per settings area, each opening its sheet.
import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import { fitEngravedDropCapFontSize, Icon, measureEngravedMaxFontSize, splitDropCapText, typography, useBoxWidth, useTheme } from '@/design';
import { mixTowardWhite, type SheetKey } from './identity';
import { PressableCard } from './PressableCard';

/** Every sheet but "profiles" has a card; that one opens from the switch controls. */
export type CardKey = Exclude<SheetKey, 'profiles'>;

export interface CardSpec {
  key: CardKey;
  icon: string;
  title: string;
  captions: readonly string[];
}

const CARD_TABLE: Record<CardKey, Omit<CardSpec, 'key'>> = {
  profile: { icon: 'id-badge', title: 'card.profile', captions: [] },
  account: { icon: 'user-shield', title: 'card.account', captions: [] },
  learning: { icon: 'graduation-cap', title: 'card.learning', captions: ['card.practices', 'card.targetLang'] },
  lookup: { icon: 'magnifying-glass', title: 'card.lookup', captions: ['card.lookupSections'] },
  notification: { icon: 'bell', title: 'card.notifications', captions: ['card.pushNotify'] },
  theme: { icon: 'grip', title: 'card.theme', captions: ['card.darkMode'] },
  devices: { icon: 'mobile-screen', title: 'card.devices', captions: ['card.activeSessions'] },
  history: { icon: 'clock-rotate-left', title: 'card.history', captions: ['card.loginLog'] },
  capture: { icon: 'window-maximize', title: 'card.capture', captions: ['card.captureCaption'] },
  feedback: { icon: 'comment-dots', title: 'card.feedback', captions: ['card.shareThoughts'] },
  appLanguage: { icon: 'language', title: 'card.appLanguage', captions: ['card.appLanguageCaption'] },
  desktop: { icon: 'display', title: 'card.desktop', captions: ['card.startupShortcut'] },
};

export function cardSpec(key: CardKey): CardSpec {
  return { key, ...CARD_TABLE[key] };
}

/** The wide grid's order; "desktop" only inside the desktop host. */
export function gridCards(desktopShell: boolean): CardSpec[] {
  return (Object.keys(CARD_TABLE) as CardKey[]).filter((key) => key !== 'desktop' || desktopShell).map(cardSpec);
}

export interface IconMark {
  size: number;
  right: number;
  top: number;
  opacity: number;
}

/** How a card is drawn in one layout: its height, background icon and the sizes of its title. */
export interface CardLook {
  /** A fixed height, or the least height of a card that fills its grid cell. */
  height: number;
  fillsCell: boolean;
  icon: IconMark;
  capSize: number;
  capOpacity: number;
  restSize: number;
  restWeight: string;
  restOpacity: number;
  /** The title's and captions' widths before the card is laid out; `capped` keeps them as upper bounds afterwards. */
  restWidth: number;
  captionWidths: readonly number[];
  capped: boolean;
}

const REST_FLOOR = 0.55;
const CAPTION_FLOOR = 0.6;
const CAPTION_SIZE = 12;

/** A line shrinks to its width, down to a share of its size, before anything is cut. */
export function shrunkToFit(text: string, size: number, floor: number, width: number, family: string): number {
  return Math.max(size * floor, Math.min(size, measureEngravedMaxFontSize(text, width, family)));
}

/** Each grid card's background icon on the wide layout: its own size and place, clipped by the card's rounded edge. */
const GRID_ICON_MARKS: Record<CardKey, IconMark> = {
  profile: { size: 92, right: 14, top: 26, opacity: 0.24 },
  account: { size: 92, right: -10, top: 30, opacity: 0.22 },
  learning: { size: 126, right: -12, top: 14, opacity: 0.24 },
  lookup: { size: 96, right: -8, top: 22, opacity: 0.24 },
  notification: { size: 112, right: -34, top: -4, opacity: 0.34 },
  theme: { size: 88, right: -6, top: 32, opacity: 0.22 },
  devices: { size: 92, right: -4, top: 26, opacity: 0.22 },
  history: { size: 94, right: -12, top: 26, opacity: 0.22 },
  capture: { size: 92, right: -10, top: 28, opacity: 0.22 },
  feedback: { size: 134, right: -6, top: 10, opacity: 0.24 },
  appLanguage: { size: 100, right: -10, top: 20, opacity: 0.24 },
  desktop: { size: 96, right: -8, top: 22, opacity: 0.24 },
};

export const GRID_MIN_ROW_HEIGHT = 92;
const GRID_TEXT_WIDTH = 130;

export function gridCardLook(spec: CardSpec): CardLook {
  return {
    height: GRID_MIN_ROW_HEIGHT,
    fillsCell: true,
    icon: GRID_ICON_MARKS[spec.key],
    capSize: 64,
    capOpacity: spec.key === 'profile' ? 0.5 : 0.85,
    restSize: 17,
    restWeight: typography.weight.black,
    restOpacity: 1,
    restWidth: GRID_TEXT_WIDTH,
    captionWidths: spec.captions.map(() => GRID_TEXT_WIDTH),
    capped: true,
  };
}

type PhoneRow = [height: number, iconSize: number, iconRight: number, capSize: number, restSize: number, restWidth: number, captionWidths: number[]];

/** The phone layout's cards: height, icon size and right inset, cap and rest sizes, rest width, caption widths. */
const PHONE_CARDS: Record<CardKey, PhoneRow> = {
  profile: [176, 90, 16, 80, 25, 110, []],
  account: [80, 30, 12, 55, 18, 80, []],
  learning: [176, 90, 16, 90, 18, 100, [105, 100]],
  notification: [80, 25, 12, 55, 16, 120, [110]],
  theme: [80, 30, 8, 55, 16, 95, [80]],
  lookup: [80, 25, 12, 55, 16, 95, [130]],
  appLanguage: [80, 28, 12, 55, 16, 110, [120]],
  desktop: [80, 25, 12, 55, 16, 95, [130]],
  devices: [80, 25, 12, 55, 16, 80, [115]],
  history: [80, 25, 12, 55, 16, 72, [78]],
  capture: [80, 25, 12, 55, 16, 92, [150]],
  feedback: [176, 90, 16, 80, 18, 100, [115]],
};

export const PHONE_TALL_CARD = 176;
export const PHONE_SHORT_CARD = 80;

export function phoneCardLook(spec: CardSpec): CardLook {
  const key = spec.key;
  const [height, iconSize, iconRight, capSize, restSize, restWidth, captionWidths] = PHONE_CARDS[key];
  // The two identity cards set their rest lighter; the profile card's also fainter.
  const identity = key === 'profile' || key === 'account';
  return {
    height,
    fillsCell: false,
    icon: { size: iconSize, right: iconRight, top: 4, opacity: 0.2 },
    capSize,
    capOpacity: 0.5,
    restSize,
    restWeight: identity ? typography.weight.bold : typography.weight.black,
    restOpacity: key === 'profile' ? 0.7 : 1,
    restWidth,
    captionWidths,
    capped: false,
  };
}

function useCardFill() {
  const theme = useTheme();
  return (key: CardKey): string => {
    switch (key) {
      case 'profile':
        return theme.plate.fill;
      case 'account':
        return theme.accentAt(2).fill;
      case 'learning':
        return theme.accentAt(3).fill;
      case 'lookup':
        return mixTowardWhite(theme.accentAt(4).fill, 0.3);
      case 'notification':
      case 'capture':
        return theme.accentAt(4).fill;
      case 'theme':
        return theme.accentAt(5).fill;
      case 'devices':
        return theme.shade(theme.accentAt(4).fill, 0.72);
      case 'history':
        return theme.accentAt(7).fill;
      case 'feedback':
        return theme.accentAt(0).fill;
      case 'appLanguage':
        return theme.accentAt(8).fill;
      default:
        return theme.accentAt(9).fill;
    }
  };
}

export function SettingsCard({ spec, look, onOpen }: { spec: CardSpec; look: CardLook; onOpen: (key: SheetKey) => void }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const fill = useCardFill()(spec.key);
  const { ref: textRef, width: measured } = useBoxWidth<HTMLSpanElement>();
  const tone = spec.key === 'profile' ? { surface: { backgroundColor: theme.plate.fill }, ink: theme.plate.ink } : theme.cardTone(fill);
  const { cap, rest } = splitDropCapText(t(spec.title), i18n.language);
  // A cap with an accent above it, or a wide (CJK) one, is set smaller so it keeps the cap's height and leaves the title its room.
  const capSize = fitEngravedDropCapFontSize(cap, look.capSize, theme.fonts.base);
  const restColor = theme.scheme === 'light' || spec.key === 'profile' ? tone.ink : theme.inkOn(fill);
  // The profile card stands on the plate in both schemes: its cap takes the plate's ink, never the page's.
  const capColor = theme.scheme === 'light' || spec.key === 'profile' ? tone.ink : theme.colors.ink;
  const widthFor = (preset: number) => (measured === undefined || measured < 1 ? preset : look.capped ? Math.min(preset, measured) : measured);
  const mark = look.icon;
  return (
    <PressableCard
      onPress={() => onOpen(spec.key)}
      // The drop cap is drawn apart from the rest of the title: the name gives the title whole.
      accessibilityLabel={[t(spec.title), ...spec.captions.map((caption) => t(caption))].join(', ')}
      testId={`card-${spec.key}`}
      style={{
        ...tone.surface,
        ...theme.cardShadow(theme.colors.shadow, 5, 0.9),
        borderRadius: 20,
        position: 'relative',
        overflow: 'hidden',
        ...(look.fillsCell ? { minHeight: look.height, height: '100%' } : { height: look.height }),
        boxSizing: 'border-box',
        padding: 16,
      }}
    >
      <span style={{ position: 'absolute', top: mark.top, right: mark.right, opacity: mark.opacity, lineHeight: 0 }}>
        <Icon name={spec.icon} size={mark.size} color={tone.ink} />
      </span>
      <span style={{ position: 'absolute', left: 16, bottom: 12, right: 16, display: 'flex', alignItems: 'flex-end', gap: 2, fontFamily: theme.fonts.base, color: restColor }}>
        <span aria-hidden data-testid="card-cap" style={{ fontSize: capSize, lineHeight: 0.8, fontWeight: typography.weight.black, opacity: look.capOpacity, color: capColor }}>
          {cap}
        </span>
        <span ref={textRef} style={{ flex: 1, display: 'flex', flexDirection: 'column', minWidth: 0 }}>
          <span
            data-testid="card-rest"
            style={{
              fontSize: shrunkToFit(rest, look.restSize, REST_FLOOR, widthFor(look.restWidth), theme.fonts.base),
              fontWeight: look.restWeight,
              opacity: look.restOpacity,
              maxWidth: widthFor(look.restWidth),
              whiteSpace: 'nowrap',
              overflow: 'hidden',
              textOverflow: 'ellipsis',
            }}
          >
            {rest}
          </span>
          {spec.captions.map((caption, index) => {
            const width = widthFor(look.captionWidths[index] ?? look.restWidth);
            // The space keeps the title and each caption apart as words where the card's text is read whole.
            return (
              <Fragment key={caption}>
                {' '}
                <span
                data-testid="card-caption"
                style={{
                  fontSize: shrunkToFit(t(caption), CAPTION_SIZE, CAPTION_FLOOR, width, theme.fonts.base),
                  fontWeight: 600,
                  opacity: theme.scheme === 'light' ? 1 : 0.72,
                  maxWidth: width,
                  whiteSpace: 'nowrap',
                  overflow: 'hidden',
                  textOverflow: 'ellipsis',
                }}
              >
                {t(caption)}
                </span>
              </Fragment>
            );
          })}
        </span>
      </span>
    </PressableCard>
  );
}
