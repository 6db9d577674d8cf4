// A sheet whose choices are the learner's stored preferences shows them only once they have
// loaded: before that it shows the load under way or its failure with Retry, never the
// defaults as if the learner had picked them.
import type { ReactNode } from 'react';
import { usePreferences } from '@/api/account';
import { LoadFailedState, LoadingState, RefreshFailedNotice, useLoadState } from '@/components';

export function PreferencesGate({ children }: { children: ReactNode }) {
  const preferences = usePreferences();
  const state = useLoadState(preferences);
  if (state.kind === 'loading') return <LoadingState />;
  if (state.kind !== 'data') return <LoadFailedState loads={[preferences]} />;
  return (
    <>
      <RefreshFailedNotice loads={[preferences]} style={{ margin: '8px 16px 0' }} />
      {children}
    </>
  );
}
