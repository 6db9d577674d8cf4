import { useTranslation } from 'react-i18next';
import { formatNumber } from '@/i18n';
import { apiClient } from '@/api/core';
import { useDeletePhraseMutation, type UserPhrase } from '@/api/phrasebook';
import { Icon, typography, useTheme } from '@/design';
import { CARD_PRESS_DEPTH, useCardPress } from '@/components';
import { confirmAction } from '@/services';
import { phraseMetaLine, selectedRendering } from './labels';
import { useSwipeReveal } from './useSwipeReveal';

export interface PhraseListItemProps {
  phrase: UserPhrase;
  index: number;
  onPress: () => void;
  isSelected?: boolean;
}

const ACTION_WIDTH = 96;

export function PhraseListItem({ phrase, index, onPress, isSelected = false }: PhraseListItemProps) {
  const { t, i18n } = useTranslation('phrasebook');
  const theme = useTheme();
  const press = useCardPress();
  const swipe = useSwipeReveal(ACTION_WIDTH);
  const remove = useDeletePhraseMutation(apiClient);
  const rendering = selectedRendering(phrase.renderings, phrase.selectedIndex);
  if (!rendering) return null;

  const others = phrase.renderings.length - 1;
  const askRemove = () => {
    swipe.close();
    confirmAction({
      title: t('deck.remove'),
      message: t('deck.removeConfirm'),
      confirmLabel: t('deck.remove'),
      cancelLabel: t('deck.removeCancel'),
      onConfirm: () => remove.mutate(phrase.id),
    });
  };
  const sunk = press.isPressed && !isSelected && !swipe.offset;
  return (
    <div style={{ position: 'relative', borderRadius: 14, overflow: 'hidden', padding: '0 0 6px' }}>
      <button
        type="button"
        aria-label={t('deck.remove')}
        tabIndex={swipe.isOpen ? 0 : -1}
        onClick={askRemove}
        style={{
          position: 'absolute',
          top: 0,
          right: 0,
          bottom: 6,
          width: ACTION_WIDTH,
          display: swipe.offset < 0 ? 'flex' : 'none',
          flexDirection: 'column',
          alignItems: 'center',
          justifyContent: 'center',
          gap: 6,
          border: 'none',
          borderRadius: 14,
          background: theme.colors.danger,
          color: theme.inkOn(theme.colors.danger),
          fontFamily: theme.fonts.base,
          fontSize: typography.size.micro + 1,
          fontWeight: 900,
          letterSpacing: 1.5,
          cursor: 'pointer',
        }}
      >
        <Icon name="trash-can" size={18} color={theme.inkOn(theme.colors.danger)} />
        {t('deck.remove').toLocaleUpperCase(i18n.language)}
      </button>
      <div
        role="button"
        tabIndex={0}
        aria-pressed={isSelected}
        data-testid="phrase-row"
        // The row's frame clips what lies outside it: the ring goes inside its edge, clear of the accent strip.
        data-focus-ring="inset-clear"
        {...swipe.handlers}
        onPointerDown={(event) => {
          press.onPressIn();
          swipe.handlers.onPointerDown(event);
        }}
        onPointerUp={(event) => {
          press.onPressOut();
          swipe.handlers.onPointerUp(event);
        }}
        onPointerLeave={press.onPressOut}
        onClick={() => {
          if (swipe.wasDragged()) return;
          if (swipe.isOpen) swipe.close();
          else onPress();
        }}
        onKeyDown={(event) => {
          if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            onPress();
          } else if (event.key === 'Delete') askRemove();
        }}
        style={{
          ...theme.cardSurface(isSelected ? 0 : 4),
          position: 'relative',
          display: 'flex',
          borderRadius: 14,
          overflow: 'hidden',
          cursor: 'pointer',
          touchAction: 'pan-y',
          userSelect: 'none',
          transform: `translate(${swipe.offset}px, ${sunk ? CARD_PRESS_DEPTH + 1 : 0}px)`,
          transition: 'transform 140ms ease-out',
          fontFamily: theme.fonts.base,
          color: theme.colors.ink,
        }}
      >
        <span style={{ width: isSelected ? 4 : 2, flexShrink: 0, background: theme.onGround(theme.accentAt(index).fill) }} />
        <div style={{ flex: 1, minWidth: 0, padding: '12px 14px', display: 'flex', flexDirection: 'column', gap: 4 }}>
          <span
            style={{
              fontSize: typography.size.body,
              fontWeight: 700,
              lineHeight: 1.35,
              display: '-webkit-box',
              WebkitLineClamp: 2,
              WebkitBoxOrient: 'vertical',
              overflow: 'hidden',
              overflowWrap: 'anywhere',
            }}
          >
            {rendering.frame || rendering.text}
          </span>
          <span
            style={{
              fontSize: typography.size.caption + 1,
              color: theme.colors.inkMuted,
              whiteSpace: 'nowrap',
              overflow: 'hidden',
              textOverflow: 'ellipsis',
            }}
          >
            {phrase.sourceText}
          </span>
          <span
            style={{
              display: 'flex',
              justifyContent: 'space-between',
              gap: 8,
              fontSize: typography.size.micro + 1,
              fontWeight: 900,
              letterSpacing: 1.5,
              color: theme.colors.inkFaint,
            }}
          >
            <span style={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
              {phraseMetaLine(t, rendering.kind, rendering.register, i18n.language)}
            </span>
            {others > 0 ? <span>{`+${formatNumber(others, i18n.language)}`}</span> : null}
          </span>
        </div>
      </div>
    </div>
  );
}
