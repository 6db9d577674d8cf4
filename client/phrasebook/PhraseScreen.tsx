import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { apiClient } from '@/api/core';
import { usePhraseLog, useUserPhrase } from '@/api/phrasebook';
import { Screen, Spinner, typography, useTheme, useThemeLayout } from '@/design';
import { PhraseDeck } from './PhraseDeck';
import { PhraseHeader } from './PhraseHeader';
import { LoadFailedState, NotFoundState, RefreshFailedNotice, RoundIconButton, useLoadState } from '@/components';
import { useGoBack } from '@/hooks';
import { usePhraseActions } from './usePhraseActions';

const WIDE_MAX = 1080;
const PHRASEBOOK = '/vocabularys?deck=phrases';

/** One saved phrase as a screen of its own (the route "phrase/[id]"). */
export function PhraseScreen({ id }: { id: string | undefined }) {
  const { t } = useTranslation('phrasebook');
  const theme = useTheme();
  const layout = useThemeLayout();
  const wide = layout.isTablet;
  // Opened by its address, the phrase has no list behind it to go back to: the phrasebook is shown.
  const goBack = useGoBack(PHRASEBOOK);
  const phrase = useUserPhrase(apiClient, id);
  const log = usePhraseLog(apiClient, id);
  const actions = usePhraseActions(id, goBack);
  const [dragging, setDragging] = useState(false);

  const state = useLoadState(phrase);
  if (state.kind === 'failed') {
    return (
      <Screen withHorizontalPadding>
        <LoadFailedState loads={[phrase]} backTo={PHRASEBOOK} />
      </Screen>
    );
  }
  if (state.kind === 'notFound' || !id) {
    return (
      <Screen withHorizontalPadding>
        <NotFoundState message={t('deck.notFound')} backTo={PHRASEBOOK} />
      </Screen>
    );
  }
  if (state.kind === 'loading') {
    return (
      <Screen>
        <div style={{ display: 'flex', justifyContent: 'center', paddingTop: 40 }}>
          <Spinner color={theme.colors.inkFaint} />
        </div>
      </Screen>
    );
  }
  const data = state.data;
  const deck = (
    <PhraseDeck
      phrase={data}
      log={log}
      isUpdating={actions.isChoosing}
      onDragActiveChange={setDragging}
      onSelectRendering={actions.chooseRendering}
    />
  );
  const column = { width: '100%', maxWidth: wide ? WIDE_MAX : undefined, marginLeft: 'auto', marginRight: 'auto' };
  return (
    <Screen edges={['top', 'left', 'right', 'bottom']}>
      <div
        data-testid="phrase-screen"
        data-scrollbar="hidden"
        style={{
          flex: 1,
          minHeight: 0,
          overflowY: dragging ? 'hidden' : 'auto',
          overscrollBehavior: 'none',
          scrollbarWidth: 'none',
          display: 'flex',
          flexDirection: 'column',
          padding: `${wide ? 24 : 0}px ${layout.pageHorizontalPadding}px 12px`,
          boxSizing: 'border-box',
        }}
      >
        <RefreshFailedNotice loads={[phrase]} style={{ ...column, marginBottom: 12 }} />
        {wide ? (
          <div style={{ ...column, display: 'flex', gap: 32, alignItems: 'flex-start' }}>
            <div style={{ flex: 1, minWidth: 0 }}>
              <PhraseHeader phrase={data} wide onShare={() => void actions.share()} onRemove={actions.askRemove} isSharing={actions.isSharing} />
            </div>
            <div style={{ flex: 1.4, minWidth: 0 }}>{deck}</div>
          </div>
        ) : (
          <div style={column}>
            <PhraseHeader phrase={data} onShare={() => void actions.share()} onRemove={actions.askRemove} />
            <div style={{ marginTop: 16 }}>{deck}</div>
          </div>
        )}
        <div
          style={{
            ...column,
            height: 34,
            marginTop: wide ? 28 : 'auto',
            paddingTop: wide ? 0 : 12,
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'space-between',
            flexShrink: 0,
          }}
        >
          {wide ? (
            <span style={{ width: 44 }} />
          ) : (
            <RoundIconButton icon="trash-can" label={t('deck.remove')} onPress={actions.askRemove} size={34} look="plain" />
          )}
          <button
            type="button"
            onClick={goBack}
            style={{
              border: 'none',
              background: 'none',
              cursor: 'pointer',
              color: theme.colors.ink,
              fontFamily: theme.fonts.base,
              fontSize: typography.size.label,
              fontWeight: 900,
              letterSpacing: 1,
            }}
          >
            {t('back')}
          </button>
          {wide ? (
            <span style={{ width: 44 }} />
          ) : (
            <RoundIconButton
              icon="share-nodes"
              label={t('deck.share')}
              onPress={() => void actions.share()}
              disabled={actions.isSharing}
              size={34}
              look="plain"
            />
          )}
        </div>
      </div>
    </Screen>
  );
}
