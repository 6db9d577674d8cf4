import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { savedItemsOf, type Dialogue } from '@/api/dialogues';
import { formatNumber } from '@/i18n';
import { fitLineToWidth, Icon, typography, useFontsVersion, useTheme, useThemeLayout } from '@/design';
import { useCardPress } from '@/components';

export interface DialogueRowProps {
  dialogue: Dialogue;
  onOpen: () => void;
  onRetry: () => void;
  onRemove: () => void;
}

const LONG_PRESS_MS = 500;
const PREVIEW_WORDS = 5;
const TURNS_COLUMN_WIDTH = 70;
const TURNS_WORD_TRACKING = 1.5;

/** The turns word for a count without its number: "turns" of "12 turns". */
export function turnsWord(text: string): string {
  return text.replace(/[\d\s]+/gu, ' ').trim();
}

/** The turns word under the count, shrunk where a language's word is longer than the column. */
function TurnsWord({ text }: { text: string }) {
  const theme = useTheme();
  // A width measured in the fallback face is measured again once the web font has come.
  useFontsVersion();
  const fitted = fitLineToWidth(text, TURNS_COLUMN_WIDTH, typography.size.micro, theme.fonts.base, TURNS_WORD_TRACKING, '900');
  return (
    <span style={{ fontSize: fitted.fontSize, fontWeight: 900, letterSpacing: fitted.letterSpacing, color: theme.colors.inkMuted, whiteSpace: 'nowrap' }}>
      {text}
    </span>
  );
}

export function DialogueRow({ dialogue, onOpen, onRetry, onRemove }: DialogueRowProps) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const press = useCardPress();
  const longPress = useRef<{ timer: ReturnType<typeof setTimeout> | null; fired: boolean }>({ timer: null, fired: false });
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);

  if (dialogue.status === 'pending') {
    return (
      <div
        data-testid="dialogue-row"
        data-status="pending"
        style={{ padding: 16, borderRadius: 16, border: `1px dashed ${theme.colors.warning}`, display: 'flex', alignItems: 'center', gap: 14, fontFamily: theme.fonts.base }}
      >
        <Icon name="feather" size={20} color={theme.colors.warning} />
        <div style={{ minWidth: 0, display: 'flex', flexDirection: 'column', gap: 4 }}>
          <span style={{ color: theme.colors.warning, fontWeight: 900, fontSize: typography.size.label, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
            {t('list.writing', { theme: dialogue.context })}
          </span>
          <span style={{ color: theme.colors.inkMuted, fontSize: typography.size.micro, fontWeight: 900, letterSpacing: 1.5 }}>
            {upper(t('list.writingHint'))}
          </span>
        </div>
      </div>
    );
  }

  const failed = dialogue.status === 'failed';
  const items = savedItemsOf(dialogue.turns ?? []);
  const turnsText = t('list.turns', { count: dialogue.turnCount });
  const cancelLongPress = () => {
    if (longPress.current.timer) clearTimeout(longPress.current.timer);
    longPress.current.timer = null;
  };
  const heardBadge =
    dialogue.heardCount === 0 ? (
      <span style={{ display: 'flex', alignItems: 'center', gap: 6, color: theme.colors.warning }}>
        <span style={{ width: 7, height: 7, borderRadius: '50%', background: theme.colors.warning }} />
        {upper(t('list.unheard'))}
      </span>
    ) : (
      <span style={{ display: 'flex', alignItems: 'center', gap: 6, color: theme.colors.inkMuted }}>
        <Icon name="check" size={12} color={theme.colors.inkMuted} />
        {upper(dialogue.heardCount === 1 ? t('list.heard') : t('list.heardTimes', { count: dialogue.heardCount }))}
      </span>
    );

  return (
    <div
      role="button"
      tabIndex={0}
      data-testid="dialogue-row"
      data-status={dialogue.status}
      onPointerDown={() => {
        press.onPressIn();
        longPress.current.fired = false;
        longPress.current.timer = setTimeout(() => {
          longPress.current.fired = true;
          onRemove();
        }, LONG_PRESS_MS);
      }}
      onPointerUp={() => {
        press.onPressOut();
        cancelLongPress();
      }}
      onPointerLeave={() => {
        press.onPressOut();
        cancelLongPress();
      }}
      onContextMenu={(event) => {
        event.preventDefault();
        cancelLongPress();
        if (!longPress.current.fired) onRemove();
        longPress.current.fired = true;
      }}
      onClick={() => {
        if (longPress.current.fired) return;
        if (failed) onRetry();
        else onOpen();
      }}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          if (failed) onRetry();
          else onOpen();
        } else if (event.key === 'Delete') onRemove();
      }}
      style={{
        ...press.liftStyle(theme.cardSurface(4)),
        ...(press.isPressed ? { backgroundColor: theme.colors.background, border: `0.2px solid ${theme.colors.inkFaint}` } : {}),
        padding: 16,
        borderRadius: 16,
        display: 'flex',
        flexDirection: 'column',
        gap: 11,
        cursor: 'pointer',
        userSelect: 'none',
        fontFamily: theme.fonts.base,
        color: theme.colors.ink,
      }}
    >
      <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
        {isTablet ? (
          <div style={{ width: TURNS_COLUMN_WIDTH, flexShrink: 0, display: 'flex', flexDirection: 'column', alignItems: 'center' }}>
            <span style={{ fontSize: typography.size.title, fontWeight: 900 }}>{formatNumber(dialogue.turnCount, i18n.language)}</span>
            <TurnsWord text={upper(turnsWord(turnsText))} />
          </div>
        ) : null}
        <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 4 }}>
          <span
            style={{
              fontSize: typography.size.body,
              fontWeight: 900,
              whiteSpace: 'nowrap',
              overflow: 'hidden',
              textOverflow: 'ellipsis',
              color: failed ? theme.colors.inkMuted : theme.colors.ink,
            }}
          >
            {failed ? t('list.failed') : dialogue.title}
          </span>
          <span style={{ fontSize: typography.size.micro + 1, fontWeight: 900, letterSpacing: 1.5, color: theme.colors.inkMuted }}>
            {upper(`#${dialogue.context} \u00b7 ${turnsText}`)}
          </span>
        </div>
        {failed ? (
          <span style={{ display: 'flex', alignItems: 'center', gap: 8, fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 1.5 }}>
            {upper(t('list.retry'))}
            <Icon name="rotate-right" size={16} color={theme.colors.ink} />
          </span>
        ) : (
          <div style={{ display: 'flex', alignItems: 'center', gap: 12, fontSize: typography.size.micro + 1, fontWeight: 900, letterSpacing: 1.5 }}>
            {heardBadge}
            <span
              aria-hidden
              style={{
                width: 46,
                height: 46,
                borderRadius: '50%',
                display: 'flex',
                alignItems: 'center',
                justifyContent: 'center',
                flexShrink: 0,
                ...(dialogue.heardCount === 0
                  ? { background: theme.colors.positive, ...theme.plateShadow(theme.colors.shadow) }
                  : { border: `0.5px solid ${theme.colors.inkFaint}` }),
              }}
            >
              <Icon
                name="play"
                size={16}
                solid
                color={dialogue.heardCount === 0 ? theme.inkOn(theme.colors.positive) : theme.colors.ink}
              />
            </span>
          </div>
        )}
      </div>
      {items.length > 0 ? (
        <div data-testid="dialogue-words" style={{ display: 'flex', flexWrap: 'wrap', gap: 12, fontSize: typography.size.label }}>
          {items.slice(0, PREVIEW_WORDS).map((item) => (
            <span
              key={item.refId}
              style={{
                textDecorationLine: 'underline',
                textDecorationStyle: item.kind === 'phrase' ? 'double' : 'solid',
                textDecorationColor: theme.colors.ink,
                textUnderlineOffset: 3,
              }}
            >
              {item.surface}
            </span>
          ))}
          {items.length > PREVIEW_WORDS ? (
            <span style={{ color: theme.colors.inkFaint }}>{`+${formatNumber(items.length - PREVIEW_WORDS, i18n.language)}`}</span>
          ) : null}
        </div>
      ) : null}
    </div>
  );
}
