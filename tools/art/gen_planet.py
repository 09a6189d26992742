"""stub"""


def build():
    pass
