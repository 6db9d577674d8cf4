import { Component, type ReactNode } from 'react';
import { dismissCapturePanel } from '../desktop';

interface Props {
  /** A new text clears a crash and renders afresh. */
  resetKey: string;
  children: ReactNode;
}

interface State {
  crashed: boolean;
  resetKey: string;
}

/** A panel whose content crashed hides itself instead of floating empty over the learner's work. */
export class CapturePanelCrashGuard extends Component<Props, State> {
  override state: State = { crashed: false, resetKey: this.props.resetKey };

  static getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    return props.resetKey === state.resetKey ? null : { crashed: false, resetKey: props.resetKey };
  }

  static getDerivedStateFromError(): Partial<State> {
    return { crashed: true };
  }

  override componentDidCatch(error: unknown): void {
    console.error('[capture-panel] content crashed - hiding the panel window', error);
    dismissCapturePanel();
  }

  override render(): ReactNode {
    return this.state.crashed ? null : this.props.children;
  }
}
