// Every route renders inside one of these: a fault while drawing a screen replaces that screen
// alone, so the frame around it (window buttons, side rail, tab bar) stays and the learner can
// retry or go home. Without it the router swaps the whole page for its own error screen.
import { QueryClientContext, type QueryClient } from '@tanstack/react-query';
import { Component, useCallback, useContext, useState, type ErrorInfo, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { RouteErrorScreen } from './RouteErrorScreen';

interface CatcherProps {
  /** A new path clears a caught fault: the next route gets its own try. */
  resetKey: string;
  onRetry: () => void;
  children: ReactNode;
}

interface CatcherState {
  failed: boolean;
  resetKey: string;
}

class RouteFaultCatcher extends Component<CatcherProps, CatcherState> {
  override state: CatcherState = { failed: false, resetKey: this.props.resetKey };

  static getDerivedStateFromProps(props: CatcherProps, state: CatcherState): Partial<CatcherState> | null {
    return props.resetKey === state.resetKey ? null : { failed: false, resetKey: props.resetKey };
  }

  static getDerivedStateFromError(): Partial<CatcherState> {
    return { failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('[routes] a screen failed to render', error, info.componentStack);
  }

  override render(): ReactNode {
    return this.state.failed ? <RouteErrorScreen onRetry={this.props.onRetry} /> : this.props.children;
  }
}

/**
 * Drops the cached answers no screen is showing (the failed screen's among them, since it is
 * gone) so that its next mount fetches them afresh, and refetches the ones still on show.
 */
function refreshQueriesForRetry(queryClient: QueryClient | undefined): void {
  if (!queryClient) return;
  void queryClient.resetQueries({ type: 'inactive' });
  void queryClient.refetchQueries({ type: 'active' });
}

export function RouteErrorBoundary({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  // Read from the context, not required: the route map is also drawn without a query cache.
  const queryClient = useContext(QueryClientContext);
  const [attempt, setAttempt] = useState(0);
  const retry = useCallback(() => {
    refreshQueriesForRetry(queryClient);
    setAttempt((count) => count + 1);
  }, [queryClient]);
  return (
    <RouteFaultCatcher key={attempt} resetKey={pathname} onRetry={retry}>
      {children}
    </RouteFaultCatcher>
  );
}
